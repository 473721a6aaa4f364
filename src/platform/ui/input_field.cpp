/*
 * Keeps an editable string and a caret counted in code points, while edits and drawing convert to
 * byte offsets where needed. Every change of the text goes through Apply, which cleans and cuts
 * it, fits the caret, refreshes the shown widgets and then notifies. Focus is held both here and
 * in the event system, and activating or deactivating brings the two into step. Typed text and
 * keys act only while focused, and the caret is drawn from measured text widths each time it is
 * visible.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/utf8.h"

namespace platform {

void InputField::SetText(const std::string& t) {
    Apply(t, true);
}
void InputField::SetTextWithoutNotify(const std::string& t) {
    Apply(t, false);
}

// The text, caret and widgets are all updated before onValueChanged runs, so a listener reads a
// consistent field. The comparison uses the cleaned and cut text: input that reduces to the
// current text notifies nobody.
void InputField::Apply(std::string t, bool notify) {
    t = utf8::Sanitize(t, lineType == LineType::MultiLine);
    if (characterLimit > 0 && utf8::Length(t) > static_cast<std::size_t>(characterLimit))
        t = utf8::Prefix(t, static_cast<std::size_t>(characterLimit));
    const bool changed = t != text_;
    text_ = std::move(t);
    caret_ = std::min(caret_, static_cast<int>(utf8::Length(text_)));
    // Without focus the caret rests at the end; with focus it stays where it was, pulled back only
    // if the text became shorter.
    if (!focused_)
        caret_ = static_cast<int>(utf8::Length(text_));
    ShowText();
    if (changed && notify)
        onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* t = textComponent.get())
        t->text = text_;
    if (Graphic* p = placeholder.get())
        p->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, static_cast<int>(utf8::Length(text_)));
    RestartBlink();
}

void InputField::RestartBlink() {
    blinkStart_ = world().time().unscaledTime;
}

bool InputField::caretVisible() const {
    if (!focused_ || readOnly)
        return false;
    if (caretBlinkRate <= 0)
        return true;
    // At 0.85 blinks per second a period is about 1.18 s, and the caret shows for the first 0.59
    // s. RestartBlink therefore makes it visible at once.
    const double period = 1.0 / caretBlinkRate;
    const double t = std::fmod(world().time().unscaledTime - blinkStart_, period);
    return t < period / 2;
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    if (!focused_) {
        focused_ = true;
        caret_ = static_cast<int>(utf8::Length(text_));
        RestartBlink();
    }
    // Skipped when the event system already points here, which keeps the two from calling each
    // other endlessly.
    if (auto* es = world().GetSystem<EventSystem>(); es && es->focusedField() != this)
        es->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before anything is called, so a nested call returns at the check above and onEndEdit
    // fires once per edit.
    focused_ = false;
    if (auto* es = world().GetSystem<EventSystem>(); es && es->focusedField() == this)
        es->SetFocusedField(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Insert(const std::string& raw) {
    std::string s = utf8::Sanitize(raw, lineType == LineType::MultiLine);
    if (s.empty())
        return;
    const std::size_t len = utf8::Length(text_);
    // A byte count is never below the code point count, so without a limit this keeps the whole
    // string. With a limit of 5 and 3 code points present, room is 2. Cutting here matters: Apply
    // would cut the end of the existing text instead of the insertion.
    std::size_t room = s.size();
    if (characterLimit > 0)
        room = len >= static_cast<std::size_t>(characterLimit)
                   ? 0
                   : static_cast<std::size_t>(characterLimit) - len;
    s = utf8::Prefix(s, room);
    if (s.empty())
        return;
    std::string next = text_;
    next.insert(utf8::ByteOffset(next, static_cast<std::size_t>(caret_)), s);
    // Moved before Apply, so listeners see the caret behind the new characters.
    caret_ += static_cast<int>(utf8::Length(s));
    Apply(std::move(next), true);
}

void InputField::ProcessTyping(const std::string& typed, const std::vector<int>& keys) {
    if (!focused_ || readOnly || !IsInteractable())
        return;
    RestartBlink();
    // The frame's text goes in before its keys, whatever order they were pressed in.
    Insert(typed);
    for (int key : keys) {
        // Enter or a listener may have ended the edit; the remaining keys are then dropped.
        if (!focused_)
            break;
        switch (key) {
            case Input::Backspace:
                if (caret_ > 0) {
                    // Edits a copy, because Apply must compare the result with the old text_. With
                    // the caret at 3, code point 2 goes and the caret becomes 2.
                    std::string next = text_;
                    utf8::Erase(next, static_cast<std::size_t>(caret_ - 1));
                    --caret_;
                    Apply(std::move(next), true);
                }
                break;
            case Input::Delete:
                if (caret_ < static_cast<int>(utf8::Length(text_))) {
                    std::string next = text_;
                    utf8::Erase(next, static_cast<std::size_t>(caret_));
                    Apply(std::move(next), true);
                }
                break;
            case Input::Left:
                SetCaretPosition(caret_ - 1);
                break;
            case Input::Right:
                SetCaretPosition(caret_ + 1);
                break;
            case Input::Enter:
                if (lineType == LineType::MultiLine)
                    Insert("\n");
                else
                    DeactivateInputField();
                break;
            default:
                break;
        }
    }
}

void InputField::DrawOverChildren(CanvasDrawContext& ctx) const {
    const Text* t = textComponent.get();
    if (!caretVisible() || !t || !t->isActiveAndEnabled())
        return;
    const TextMeasurer& m = CurrentTextMeasurer();
    // The caret's line and the part of it before the caret (line breaks only; wrapping is the
    // backend's, so a wrapped line puts the caret at an estimate).
    const std::string before = utf8::Prefix(text_, static_cast<std::size_t>(caret_));
    // A byte offset; it holds in text_ too, since `before` is a prefix of it.
    const std::size_t lineStart =
        before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
    // On the last line find returns npos, which min turns into the end of the text.
    const std::size_t lineEnd = std::min(text_.find('\n', lineStart), text_.size());
    const int lineIndex = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const int lines = static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1;
    const float lh = m.LineHeight(t->fontSize);
    const float prefix = m.Measure(before.substr(lineStart), t->fontSize, t->bold, 0).x;
    const float full = m.Measure(std::string_view(text_).substr(lineStart, lineEnd - lineStart),
                                 t->fontSize, t->bold, 0)
                           .x;
    const Rect r = t->rectTransform()->rect();
    // The full line's width fixes where the line starts. For a rectangle from -100, 200 wide, with
    // a line of 80 and 30 before the caret: left gives -70, centre -10, right 50.
    float x = r.x + prefix;
    if (t->alignment == TextAlign::Center)
        x = r.x + r.width / 2 - full / 2 + prefix;
    if (t->alignment == TextAlign::Right)
        x = r.x + r.width - full + prefix;
    float top = r.y + r.height;
    if (t->verticalAlignment == TextVerticalAlign::Middle)
        top = r.y + r.height / 2 + lines * lh / 2;
    if (t->verticalAlignment == TextVerticalAlign::Bottom)
        top = r.y + lines * lh;
    const float y = top - (static_cast<float>(lineIndex) + 0.5f) * lh;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Rect;
    cmd.color = caretColor;
    cmd.color.a *= ctx.alpha;
    EmitQuad(ctx, t->gameObject(), std::move(cmd), {x, y - lh / 2, caretWidth, lh});
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends its edit, so onEndEdit fires here as well.
    DeactivateInputField();
}

}  // namespace platform
