/*
 * Checks text entry through an input field, from focus to the end of the edit. Taps give or take
 * the focus, queued text and keys are handled on the next step, and listeners record each reported
 * change and finished edit for the tests to compare. A text component shows the content and a
 * placeholder shows while the field is empty. The caret test also depends on the number of steps
 * taken, as blinking follows time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

class InputFieldTest : public UiFixture {
  protected:
    InputFieldTest() {
        Image* bg = Box("Email", nullptr, {0, 200}, {600, 100});
        field = bg->gameObject()->AddComponent<InputField>();
        GameObject* t = CreateUiObject(w, "Text", bg->gameObject());
        // Anchored to both corners, the text follows the field's size; the negative delta makes it
        // 20 units narrower, 580 of 600.
        t->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        t->GetComponent<RectTransform>()->SetSizeDelta({-20, 0});
        text = t->AddComponent<Text>();
        text->alignment = TextAlign::Left;
        // Keeps the text out of hit testing, so a tap over it lands on the background image that
        // carries the field.
        text->raycastTarget = false;
        GameObject* ph = CreateUiObject(w, "Placeholder", bg->gameObject());
        auto* phText = ph->AddComponent<Text>();
        phText->text = "Enter text...";
        phText->raycastTarget = false;
        field->textComponent = text;
        field->placeholder = phText;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Box("Elsewhere", nullptr, {0, -500}, {200, 200});
        Step();
    }
    // The world outlives these members: its teardown ends the edit, which must not reach them.
    ~InputFieldTest() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    // Queues the text ahead of the keys and handles both in one step, so Type("a", {Input::Enter})
    // enters the letter first.
    void Type(const std::string& s, std::vector<int> keys = {}) {
        if (!s.empty())
            w.input().QueueText(s);
        for (int k : keys)
            w.input().QueueKey(k);
        Step();
    }
    Vec2 on = Screen({0, 200});
    InputField* field;
    Text* text;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, ClickFocusesThenTypingEdits) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "no focus, no typing";
    EXPECT_TRUE(field->placeholder->enabled());

    Tap(on);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(events->WantsTextInput());
    Type("hi@b.c");
    EXPECT_EQ(field->text(), "hi@b.c");
    EXPECT_EQ(text->text, "hi@b.c");
    EXPECT_FALSE(field->placeholder->enabled());
    Type("", {Input::Backspace, Input::Backspace});
    EXPECT_EQ(field->text(), "hi@b");
    // From the end of "hi@b" two steps left put the caret before the @, which Delete then removes.
    // The caret stays between i and b, where the X goes in next.
    Type("", {Input::Left, Input::Left, Input::Delete});
    EXPECT_EQ(field->text(), "hib");
    Type("X");
    EXPECT_EQ(field->text(), "hiXb") << "typing goes in at the caret";
    EXPECT_EQ(changes.back(), "hiXb");

    // In this single-line field Enter finishes the edit: it reports the final text once and drops
    // the focus, so later typing is ignored.
    Type("", {Input::Enter});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"hiXb"}));
    Type("more");
    EXPECT_EQ(field->text(), "hiXb");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Tap(on);
    Type("abc");
    Tap(Screen({0, -500}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(events->WantsTextInput());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 4;
    Tap(on);
    Type("ñañ");  // three characters, five bytes
    // One place is left under the limit of four, so the first character is taken and the other two
    // are dropped.
    Type("éüx");
    EXPECT_EQ(field->text(), "ñañé");
    Type("", {Input::Backspace});
    EXPECT_EQ(field->text(), "ñañ") << "backspace removes a whole character";
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
    Type("\t\x01z");  // control characters are dropped
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
    auto caretDrawn = [&] {
        int rects = 0;
        for (auto& c : Draw())
            if (c.kind == DrawCommand::Kind::Rect && c.color == field->caretColor)
                ++rects;
        return rects;
    };
    EXPECT_EQ(caretDrawn(), 0);
    Tap(on);
    Type("abc");
    EXPECT_TRUE(field->caretVisible());
    EXPECT_EQ(caretDrawn(), 1);
    // Half a blink period later it is off, a whole period later on again.
    const int half = static_cast<int>(0.5f / field->caretBlinkRate * 60) + 2;
    // The step count converts half a period to frames at 60 a second and adds two, so the check
    // falls just past the switch and not on it; a blink rate of 1 would give 32 steps.
    Step(half);
    EXPECT_FALSE(field->caretVisible());
    EXPECT_EQ(caretDrawn(), 0);
    Step(half);
    EXPECT_TRUE(field->caretVisible());
    // The caret sits after the text, left-aligned inside the text rectangle.
    float caretX = 0;
    for (auto& c : Draw())
        if (c.kind == DrawCommand::Kind::Rect && c.color == field->caretColor)
            caretX = c.center.x;
    const float textLeft = text->rectTransform()->worldRect().x;
    // The measured width is in canvas units and is halved to pixels, while the rectangle is in
    // pixels already. The quarter of the caret width below is half the caret at half scale, which
    // places its left edge at the end of the text.
    const float width = CurrentTextMeasurer().Measure("abc", text->fontSize, false, 0).x * 0.5f;
    EXPECT_NEAR(caretX, textLeft + width + field->caretWidth * 0.25f, 0.5f);
}

TEST_F(InputFieldTest, MultiLineTakesEnterAsANewLine) {
    field->lineType = InputField::LineType::MultiLine;
    Tap(on);
    Type("a", {Input::Enter});
    Type("b");
    EXPECT_EQ(field->text(), "a\nb");
    // Here Enter adds to the text, so the focus must survive it.
    EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    Tap(on);
    Type("abc");
    field->gameObject()->SetActive(false);
    // Checked before the next step: deactivating the object must report the edit at once.
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    Step();
    EXPECT_FALSE(events->WantsTextInput());
}

}  // namespace
