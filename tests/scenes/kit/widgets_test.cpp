// Canvas widgets: where they land on screen, which of them take the pointer, how words are
// lettered, and buttons that call their handler.

#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.h"
#include "platform/ui/ui.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::kit::testing {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Vec2;

// Each side is compared on its own, so a failure names the value that is off. The tolerance of
// 0.001 pixel absorbs the rounding of float layout arithmetic.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

using WidgetsTest = KitTest;

TEST_F(WidgetsTest, ARectangleStandsWhereItsAnchorsAndSizeSay) {
    // Screen pixels in a 540 x 960 window: half a pixel per canvas unit.
    struct Case {
        const char* name;
        // The position is the offset of the rectangle's centre from its anchor, and the size is
        // added to the span between the anchors. With stretched anchors a negative size therefore
        // shrinks the rectangle: -40 units across 540 pixels leaves 520, with 10 free on either
        // side.
        Vec2 position, size;
        Anchor anchor;
        // Lower left corner and size, with y growing upwards. For "centre" the middle is 270 +
        // 100/2 = 320 and 480 - 200/2 = 380; taking off half of 150 x 50 gives 245 and 355.
        Rect screen;
    } cases[] = {
        {"centre", {100, -200}, {300, 100}, {}, {245, 355, 150, 50}},
        {"top edge", {0, -140}, {220, 220}, Anchor::Point(0.5f, 1), {215, 835, 110, 110}},
        {"bottom left corner", {170, 250}, {300, 380}, Anchor::Point(0, 0), {10, 30, 150, 190}},
        {"filling", {0, 0}, {0, 0}, Anchor::Stretch(), {0, 0, 540, 960}},
        {"inset", {0, 0}, {-40, -80}, Anchor::Stretch(), {10, 20, 520, 920}},
        {"a strip along the top", {0, -140}, {0, 280}, {{0, 1}, {1, 1}}, {0, 820, 540, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = UiObject(canvas, c.name, c.position, c.size, c.anchor);
        ExpectRect(o->GetComponent<platform::RectTransform>()->worldRect(), c.screen);
    }
}

TEST_F(WidgetsTest, OnlyPicturesThatSaySoTakeThePointer) {
    // The middle of the 540 x 960 window, which both pictures below cover. The decoration must be
    // checked before the blocker is added, since the blocker fills the canvas and would catch the
    // pointer there.
    const Vec2 at{270, 480};
    platform::Image* decoration =
        UiImage(canvas, "Sparkle", "Sprites/Effects/ring-burst", {0, 0}, {400, 400});
    ASSERT_NE(decoration->sprite, nullptr);
    EXPECT_EQ(decoration->sprite->path, "Sprites/Effects/ring-burst");
    EXPECT_FALSE(platform::IsPointerOverUI(world(), at)) << "the board under it still takes taps";

    platform::Image* blocker = UiImage(canvas, "Dim", "", {0, 0}, {0, 0}, Anchor::Stretch(), true);
    EXPECT_EQ(blocker->sprite, nullptr) << "no picture: a plain rectangle";
    EXPECT_TRUE(platform::IsPointerOverUI(world(), at));
}

TEST_F(WidgetsTest, WordsAreLetteredByTheirStyle) {
    struct Case {
        const char* name;
        TextStyle style;
        bool outlined;
    } cases[] = {
        {"the scenes' lettering", {84, Color::Hex(0xffd23f)}, true},
        {"plain", {.fontSize = 40, .bold = false, .outlined = false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Text* t = UiText(canvas, c.name, "Level 3", {0, 0}, {800, 600}, c.style);
        EXPECT_EQ(t->text, "Level 3");
        EXPECT_EQ(t->fontSize, c.style.fontSize);
        EXPECT_EQ(t->bold, c.style.bold);
        EXPECT_EQ(t->color, c.style.color);
        // The outline is a component of its own, so its presence is compared with the case's
        // literal. The first style leaves that flag at its default, which pins the default to
        // outlined.
        EXPECT_EQ(t->gameObject()->GetComponent<platform::Outline>() != nullptr, c.outlined);
        // The label is 400 x 300 pixels around the window's middle, so this point lies inside it
        // and a miss cannot come from tapping beside it.
        EXPECT_FALSE(platform::IsPointerOverUI(world(), {270, 480})) << "words never catch it";
    }
}

TEST_F(WidgetsTest, AButtonIsNamedAfterItsHandlerAndCallsItWhenTapped) {
    int presses = 0;
    platform::Button* button = UiButton(
        canvas, "ButtonContinue", "Sprites/UI/button-green", {0, -380}, {460, 180},
        [&] { ++presses; }, "Continue");
    platform::Button* bare =
        UiButton(canvas, "ButtonClose", "Sprites/UI/button-close", {390, 500}, {120, 120}, [] {});
    EXPECT_EQ(button->gameObject()->name(), "ButtonContinue");
    EXPECT_EQ(button->handlerName, "ButtonContinue");
    GameObject* label = button->gameObject()->Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<platform::Text>()->text, "Continue");
    EXPECT_EQ(bare->gameObject()->Find("Label"), nullptr) << "no label asked for";

    run.Step();
    run.Tap({270, 480 - 190});  // the button's centre: 380 canvas units below the middle
    EXPECT_EQ(presses, 1);
    // Pressing by name uses no pointer position. The count going from 1 to 2 shows that it reaches
    // the same handler as the tap, exactly once.
    EXPECT_TRUE(platform::PressButtonByName(world(), "ButtonContinue"));
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace bonbrio::kit::testing
