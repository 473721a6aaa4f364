/*
 * Drives a button through simulated pointer input and through lookup by name, counting how often
 * its handler runs. The fixture builds an image that carries the button and has a text child, so a
 * tap passes from the graphic it hits to the button and on to the handler. Both routes feed one
 * counter, and steps inside a test build on the count left by earlier steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

class ButtonTest : public UiFixture {
  protected:
    ButtonTest() {
        image = Box("Play", nullptr, {0, 0}, {300, 120});
        button = image->gameObject()->AddComponent<Button>();
        // Lookups by name go by this handler name, ButtonPlay; the object itself is called Play.
        button->SetHandler("ButtonPlay", [this] { ++clicks; });
        GameObject* label = CreateUiObject(w, "Text", image->gameObject());
        label->GetComponent<RectTransform>()->SetSizeDelta({200, 80});
        label->AddComponent<Text>()->text = "Play";
        Step();
    }
    // Member initialisers run once the UiFixture base is built, so Screen() can be called here.
    // The button reaches 60 units above its centre, so the point 400 up misses it.
    Vec2 on = Screen({0, 0});
    Vec2 off = Screen({0, 400});
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickIsDownAndUpOverTheButton) {
    Tap(on);
    EXPECT_EQ(clicks, 1);
    Tap(Screen({90, 30}));  // on the label: the label's parent is the button
    EXPECT_EQ(clicks, 2);

    Down(on);
    EXPECT_EQ(clicks, 2) << "nothing before the release";
    Up(off);
    EXPECT_EQ(clicks, 2) << "released elsewhere";

    Down(off);
    Up(on);
    EXPECT_EQ(clicks, 2) << "pressed elsewhere";
}

TEST_F(ButtonTest, PressedTintWhileHeld) {
    button->pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    Down(on);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedColor);
    EXPECT_NEAR(Draw()[0].color.r, 0.5f, 1e-6) << "drawn with the tint";
    EXPECT_EQ(image->color, Color::White()) << "the image's own colour is untouched";
    Up(on);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrDisabled) {
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(image->tint(), button->disabledColor);
    Tap(on);
    EXPECT_FALSE(PressButtonByName(w, "ButtonPlay"));
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    button->SetEnabled(false);
    Tap(on);
    EXPECT_FALSE(PressButtonByName(w, "ButtonPlay"));
    EXPECT_EQ(clicks, 0);

    // Enabled again, so that the group added next is the one thing left to stop the tap.
    button->SetEnabled(true);
    image->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(on);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, CoveredButtonIsNotClicked) {
    // Made after the button, so it lies in front and takes the tap.
    Box("Overlay", nullptr, {0, 0}, {1080, 1920});
    Tap(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsPointerOverUI(w, on));
}

TEST_F(ButtonTest, PressByName) {
    EXPECT_TRUE(PressButtonByName(w, "ButtonPlay"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(PressButtonByName(w, "ButtonMissing"));
    EXPECT_EQ(FindButtonByName(w, "ButtonPlay"), button);
    image->gameObject()->SetActive(false);
    EXPECT_FALSE(PressButtonByName(w, "ButtonPlay"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton) {
    Ref<GameObject> ref(image->gameObject());
    // Runs besides the counting handler from the constructor, so one click both counts and removes
    // its own button. The raw image and button pointers must not be used after the tap.
    button->onClick.AddListener([this] { w.Destroy(image->gameObject()); });
    Tap(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ref);
    Tap(on);  // nothing left to press
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonDestroyedWhileHeld) {
    Down(on);
    w.Destroy(image->gameObject());
    Step();
    Up(on);
    EXPECT_EQ(clicks, 0);
    // The held button must be forgotten once it is destroyed, or the release would reach a dead
    // object.
    EXPECT_EQ(events->pressedHandler(), nullptr);
}

}  // namespace
