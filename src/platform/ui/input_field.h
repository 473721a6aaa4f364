#pragma once
// A text input field. A press on it gives it the focus; while focused it takes the typed text
// and the editing keys (backspace, delete, left, right, enter) from the input of each frame and
// blinks a caret. Enter (single line) or a press elsewhere ends the edit. The text shows in
// textComponent; placeholder shows while the text is empty.

#include <string>

#include "platform/core/life.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class InputField : public Selectable, public CanvasOverlay {
  public:
    enum class LineType { SingleLine, MultiLine };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // code points; 0 means no limit
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 2;          // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; onValueChanged hears a change.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();
    // Caret position in code points.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    // Whether the caret shows now (blinking on unscaled time).
    bool caretVisible() const;

    // One frame of typing while focused (the event system calls this).
    void ProcessTyping(const std::string& typed, const std::vector<int>& keys);

    void OnPointerClick(const PointerEventData& e) override;
    void DrawOverChildren(CanvasDrawContext& ctx) const override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(std::string t, bool notify);
    void Insert(const std::string& s);
    void ShowText();
    void RestartBlink();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0;
};

}  // namespace platform
