#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// A map-like view: an 800-unit viewport over 3000 units of content pinned at the bottom, so the
// content's anchored y runs from 0 (bottom shown) down to 800 - 3000 (top shown).
class ScrollTest : public UiFixture {
  protected:
    ScrollTest() {
        Image* viewImage = Box("Viewport", nullptr, {0, 0}, {600, 800});
        view = viewImage->gameObject();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = CreateUiObject(w, "Content", view);
        content = c->GetComponent<RectTransform>();
        content->SetAnchors({0, 0}, {1, 0});
        content->SetPivot({0.5f, 0});
        content->SetSizeDelta({0, 3000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        // A button on the content, in view at the start.
        Image* img = Box("Level", c, {0, 300 - 1500}, {200, 200});
        img->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        level = img->gameObject()->AddComponent<Button>();
        level->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    float y() const { return content->anchoredPosition().y; }
    // Screen y of a canvas y inside the view.
    Vec2 At(float canvasY) { return Screen({0, canvasY}); }

    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
    Button* level;
    int clicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithThePointer) {
    // Dragging down 400 units shows more of the top: the content follows the pointer exactly.
    DragTo(At(300), At(-100), 8);
    EXPECT_NEAR(y(), -400, 1e-2);
    EXPECT_TRUE(scroll->isDragging());
    MoveTo(At(0));
    EXPECT_NEAR(y(), -300, 1e-2);
    Up(At(0));
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
}

TEST_F(ScrollTest, PullPastTheEndStretchesAndSpringsBack) {
    DragTo(At(-300), At(100), 8);  // up, past the bottom end
    const float pulled = y();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 400) << "stretches less than the pointer moved";
    Step(10);  // held still: stays stretched
    EXPECT_EQ(y(), pulled);
    Up(At(100));
    Step(120);
    EXPECT_NEAR(y(), 0, 1e-3) << "springs back to the end";
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
}

TEST_F(ScrollTest, InertiaGlidesDecaysAndStops) {
    DragTo(At(300), At(-100), 4);  // a quick flick downwards
    Up(At(-100));
    const float released = y();
    const float speed = scroll->velocity.y;
    EXPECT_LT(speed, -1000) << "moving on after release";
    Step(10);
    EXPECT_LT(y(), released) << "keeps gliding";
    EXPECT_LT(std::abs(scroll->velocity.y), std::abs(speed)) << "slows down";
    Step(600);
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0})) << "comes to rest";
    const float rest = y();
    Step(30);
    EXPECT_EQ(y(), rest);
    EXPECT_GE(rest, 800 - 3000 - 1e-3) << "never rests past the top end";
    EXPECT_LT(rest, released);
}

TEST_F(ScrollTest, FlickPastTheEndComesBackToIt) {
    content->SetAnchoredPosition({0, -2100});  // near the top end (-2200)
    Step();
    DragTo(At(300), At(-200), 3);
    Up(At(-200));
    float lowest = y();
    for (int i = 0; i < 300; ++i) {
        Step();
        lowest = std::min(lowest, y());
    }
    EXPECT_LT(lowest, -2200) << "overshoots the end elastically";
    EXPECT_NEAR(y(), -2200, 1e-2) << "and settles on it";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragTo(At(-300), At(200), 5);
    EXPECT_EQ(y(), 0);
    Up(At(200));
    Step(60);
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollTest, TapOnAButtonInsideClicksIt) {
    const Vec2 p = Screen({0, -100});  // the level button's centre
    Tap(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(y(), 0) << "a tap does not scroll";
    // A small wobble under the drag threshold still clicks.
    Down(p);
    MoveTo(p + Vec2{0, 3});
    Up(p + Vec2{0, 3});
    EXPECT_EQ(clicks, 2);
    // Dragging from the button scrolls instead, and releases the button.
    DragTo(p, p - Vec2{0, 100}, 4);
    EXPECT_FALSE(level->isPressed());
    Up(p - Vec2{0, 100});
    EXPECT_EQ(clicks, 2);
    EXPECT_LT(y(), -100);
}

TEST_F(ScrollTest, NormalizedPositionAndStopping) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), -1100, 1e-2);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(y(), -2200, 1e-2);

    scroll->SetVerticalNormalizedPosition(0.5f);
    DragTo(At(300), At(-100), 4);
    Up(At(-100));
    scroll->StopMovement();
    const float stopped = y();
    Step(30);
    EXPECT_EQ(y(), stopped);

    // Vertical scrolling switched off: drags leave the content alone.
    scroll->vertical = false;
    DragTo(At(300), At(-100), 4);
    Up(At(-100));
    Step(30);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollTest, ScrollsOnUnscaledTime) {
    w.SetTimeScale(0);
    DragTo(At(300), At(-100), 4);
    Up(At(-100));
    const float released = y();
    Step(5);
    EXPECT_LT(y(), released);
}

}  // namespace

// The wheel moves the map by notches, over a button inside too, and stops at either end.
TEST_F(ScrollTest, WheelScrollsByNotchesAndStopsAtTheEnds) {
    scroll->scrollSensitivity = 100;
    w.input().QueueScroll(At(-100), 2);  // over the button: the view still scrolls
    Step();
    EXPECT_FLOAT_EQ(y(), -200) << "two notches away show what lies above";
    w.input().QueueScroll(At(0), -1);
    Step();
    EXPECT_FLOAT_EQ(y(), -100);
    w.input().QueueScroll(At(0), -5);
    Step();
    EXPECT_FLOAT_EQ(y(), 0) << "never past the bottom";
    w.input().QueueScroll(At(0), 100);
    Step();
    EXPECT_FLOAT_EQ(y(), 800 - 3000) << "never past the top";
    scroll->vertical = false;
    w.input().QueueScroll(At(0), -1);
    Step();
    EXPECT_FLOAT_EQ(y(), 800 - 3000) << "a view held still ignores the wheel";
}
