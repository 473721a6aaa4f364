/*
 * Checks where RectTransform puts a rectangle, in screen pixels, and when a change reaches it. The
 * table cases read worldRect() straight after the setters, then again after LayoutCanvases at half
 * the window. The LayoutTest cases run on the fixture's 540 x 960 window, where a canvas unit is
 * 0.5 px. FrameLayoutTest settles a tree, applies one change from its table, runs a frame and
 * reads local positions before rectangles, because reading a rectangle can itself do the layout.
 * The last test builds its own world so that the canvas is created inside a batch.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

void ExpectRect(const Rect& got, const Rect& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

// The cases below fill this by position, and five neighbouring fields share the type Vec2, so
// swapping two of them still compiles and tests something else.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas units from the canvas's lower-left corner (1080 x 1920)
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    World w;
    w.screen() = {1080, 1920, 96};  // one pixel per canvas unit
    GameObject* canvasObject = w.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* o = CreateUiObject(w, c.name, canvasObject);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // No frame has run since the setters, so worldRect() must bring the layout up to date by
    // itself.
    ExpectRect(rt->worldRect(), c.expected);
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);

    // The same layout at half the window: every pixel halves.
    w.screen() = {540, 960, 96};
    // Here the layout pass is run directly, without stepping a frame. Both window ratios are 0.5,
    // so the scale is the same whether width or height is matched.
    LayoutCanvases(w);
    const Rect& e = c.expected;
    ExpectRect(rt->worldRect(), {e.x / 2, e.y / 2, e.width / 2, e.height / 2});
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
}

// On each axis the size is the anchor span plus sizeDelta, and the pivot lies at the anchor point
// plus anchoredPosition. In "pivot off centre" the pivot is at (540 + 100, 960 - 100) = (640,
// 860), so the lower-left corner is (640 - .25 * 200, 860 - .75 * 400) = (590, 560). In
// "stretched, pivot low" the anchors span 270 to 810, giving a width of 540, and the height is
// 1920 - 1920 = 0.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        LayoutCase{"top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        LayoutCase{"right, pivot right",
                   {1, .5f},
                   {1, .5f},
                   {1, .5f},
                   {-10, 0},
                   {100, 100},
                   {970, 910, 100, 100}},
        LayoutCase{"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        LayoutCase{"stretch with margins",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-100, -200},
                   {50, 100, 980, 1720}},
        LayoutCase{"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
        LayoutCase{"stretched, pivot low",
                   {.25f, 0},
                   {.75f, 1},
                   {0, 0},
                   {5, 5},
                   {0, -1920},
                   {275, 5, 540, 0}},
        LayoutCase{"pivot off centre",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.25f, .75f},
                   {100, -100},
                   {200, 400},
                   {590, 560, 200, 400}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold just letters, digits and underscores, so "top left" becomes
        // "top_left". Two cases must not end up with the same name.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangle) {
    Image* panel = Box("Panel", nullptr, {100, 200}, {400, 600});
    GameObject* child = CreateUiObject(w, "Corner", panel->gameObject());
    auto* rt = child->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({50, 50});
    // Panel spans canvas x 440..840, y 860..1460 (from the lower left); the corner sits at its
    // top right. Pixels are half of that.
    ExpectRect(rt->worldRect(), {395, 705, 25, 25});

    // Growing the panel about its centre moves the corner with the panel's top right.
    panel->rectTransform()->SetSizeDelta({600, 600});
    // The panel's right edge is now at 640 + 300 = 940 units, so the corner starts at 890, or 445
    // px. The height did not change, so neither does y.
    ExpectRect(rt->worldRect(), {445, 705, 25, 25});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(LayoutTest, MovingTheObjectMovesTheAnchoredPosition) {
    Image* img = Box("Icon", nullptr, {0, 0}, {100, 100});
    RectTransform* rt = img->rectTransform();
    rt->SetAnchors({.5f, 1}, {.5f, 1});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, 0})) << "changing anchors keeps anchoredPosition";
    EXPECT_NEAR(rt->worldCenter().y, 960, 1e-3);
    // A screen position (as effects are placed) becomes the matching anchored position.
    img->gameObject()->SetPosition({270 + 50, 960 - 100, 0});
    // The anchor is the middle of the top edge, (270, 960) px. The object sits 50 px right of it
    // and 100 px below, which at 0.5 px per unit is (100, -200).
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, -200, 1e-3);
    // Tweens reach the anchored position through the tween target.
    AnchoredTarget* target = rt;
    target->SetTweenAnchoredPosition({0, -400});
    EXPECT_NEAR(img->gameObject()->position().y, 960 - 200, 1e-3);
}

TEST_F(LayoutTest, PinnedToTheTopStaysThereWhenTheWindowChanges) {
    Image* img = Box("Banner", nullptr, {0, -30}, {200, 60});
    RectTransform* rt = img->rectTransform();
    rt->SetAnchors({.5f, 1}, {.5f, 1});
    rt->SetPivot({.5f, 1});
    rt->SetAnchoredPosition({0, -30});
    // A taller window, matching width: the canvas is 1080 x 2340 units at 0.5 px per unit.
    canvas->matchWidthOrHeight = 0;
    w.screen() = {540, 1170, 96};
    Step();
    const Rect r = rt->worldRect();
    // y grows upwards, so y + height is the top edge. Its 30 units below the window's top are 15
    // px.
    EXPECT_NEAR(r.y + r.height, 1170 - 15, 1e-3);
    EXPECT_NEAR(canvas->size().y, 2340, 1e-3);
}

TEST_F(LayoutTest, OffsetsSetTheEdgesOfAStretchedRectangle) {
    GameObject* o = CreateUiObject(w, "Fill", canvasObject);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // Both are read back after both are set: moving one corner must leave the other where it was,
    // although each change alters size and position together.
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    ExpectRect(rt->worldRect(), {5, 10, (1080 - 40) / 2.0f, (1920 - 60) / 2.0f});
}

TEST_F(LayoutTest, RotatedAndScaledCorners) {
    Image* img = Box("Spark", nullptr, {0, 0}, {200, 100});
    img->gameObject()->SetLocalRotation(90);
    img->gameObject()->SetLocalScale({2, 1, 1});
    Vec3 corners[4];
    img->rectTransform()->GetWorldCorners(corners);
    // Scaled to 400 x 100 units, turned a quarter: 50 px wide, 200 px tall on screen.
    ExpectRect(img->rectTransform()->worldRect(), {245, 380, 50, 200});
    // Before the turn this corner is 100 px left of the centre and 25 px below it. A quarter turn
    // anticlockwise takes (-100, -25) to (25, -100).
    EXPECT_NEAR(corners[0].x, 270 + 25, 1e-3);  // the lower-left corner turned to lower right
    EXPECT_NEAR(corners[0].y, 480 - 100, 1e-3);
}

// The frame's layout skips a canvas whose tree did not change; every change that can move what
// it lays out must still reach the next frame. Each object below is pinned by its top right
// corner to its parent's top right; a frame after the change its local position must be that
// corner plus its anchored position, read before anything asks the rectangle (which would lay
// out the chain itself).
struct Pinned {
    GameObject* object;
    Vec2 anchoredPosition;
};

class FrameLayoutTest;
struct FrameLayoutCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; all they need comes
    // through f.
    void (*change)(FrameLayoutTest& f);
    friend void PrintTo(const FrameLayoutCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because UiFixture already derives from Test, and
// TestWithParam would add a second Test base. The using lines make the fixture's protected members
// public for the table's lambdas, which are not members.
class FrameLayoutTest : public UiFixture, public ::testing::WithParamInterface<FrameLayoutCase> {
  public:
    using UiFixture::canvas;
    using UiFixture::canvasObject;
    using UiFixture::Step;
    using UiFixture::w;

    // The closing Step() settles the layout. Without it the first layout would still be due in the
    // tested frame and would hide a change that failed to trigger one.
    FrameLayoutTest() {
        panel = Box("Panel", nullptr, {0, 0}, {400, 300})->gameObject();
        wide = Box("Wide", nullptr, {100, 200}, {800, 600})->gameObject();
        holder = w.CreateObject("Holder", canvasObject);  // no rectangle yet
        pinned = {Pin("InPanel", panel, {-10, -20}), Pin("InCanvas", canvasObject, {-30, -40}),
                  Pin("InHolder", holder, {-5, -5})};
        Step();
    }
    Pinned Pin(const std::string& name, GameObject* parent, Vec2 at) {
        GameObject* o = CreateUiObject(w, name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors({1, 1}, {1, 1});
        rt->SetPivot({1, 1});
        rt->SetSizeDelta({50, 50});
        rt->SetAnchoredPosition(at);
        return {o, at};
    }
    // Gives the corner in the parent's local space, whose origin is the parent's pivot. The 400 x
    // 300 panel with a centred pivot gives (200, 150), so "InPanel" belongs at (190, 130). A
    // parent without a rectangle counts as a point at its origin.
    static Vec2 TopRightOfParent(const GameObject* o) {
        const auto* prt = o->parent()->GetComponent<RectTransform>();
        if (!prt)
            return {0, 0};
        const Rect r = prt->rect();
        return {r.x + r.width, r.y + r.height};
    }

    GameObject* panel = nullptr;
    GameObject* wide = nullptr;
    GameObject* holder = nullptr;
    std::vector<Pinned> pinned;
};

TEST_P(FrameLayoutTest, TheNextFrameLaysOutWhatTheChangeMoved) {
    GetParam().change(*this);
    Step();
    for (const Pinned& p : pinned) {
        // The position is copied before TopRightOfParent() calls rect(); in the other order that
        // call could do the layout the frame had skipped.
        const Vec2 seen = p.object->localPosition().xy();
        const Vec2 want = TopRightOfParent(p.object) + p.anchoredPosition;
        EXPECT_NEAR(seen.x, want.x, 1e-3) << p.object->name();
        EXPECT_NEAR(seen.y, want.y, 1e-3) << p.object->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameLayoutTest,
    ::testing::Values(
        FrameLayoutCase{"WindowResized",
                        [](FrameLayoutTest& f) {
                            f.w.screen() = {960, 960, 96};
                        }},
        FrameLayoutCase{"ReferenceResolution",
                        [](FrameLayoutTest& f) {
                            f.canvas->referenceResolution = {540, 1200};
                        }},
        FrameLayoutCase{"MatchWidthOrHeight",
                        [](FrameLayoutTest& f) {
                            // At 540 x 960 the width and height ratios are both 0.5, so changing
                            // the match would move nothing. The square window makes them 0.89 and
                            // 0.5, and the Step() uses up the resize so that the match is the one
                            // change left.
                            f.w.screen() = {960, 960, 96};
                            f.Step();
                            f.canvas->matchWidthOrHeight = 1;
                        }},
        FrameLayoutCase{"ParentResized",
                        [](FrameLayoutTest& f) {
                            f.panel->GetComponent<RectTransform>()->SetSizeDelta({600, 100});
                        }},
        FrameLayoutCase{"ParentPivot",
                        [](FrameLayoutTest& f) {
                            f.panel->GetComponent<RectTransform>()->SetPivot({0, 0});
                        }},
        FrameLayoutCase{"MovedToAnotherParent",
                        [](FrameLayoutTest& f) { f.pinned[0].object->SetParent(f.wide, false); }},
        FrameLayoutCase{"ParentGetsARectangle",
                        [](FrameLayoutTest& f) { EnsureRectTransform(f.holder); }},
        FrameLayoutCase{"WindowResizedWhileTheCanvasWasOff",
                        [](FrameLayoutTest& f) {
                            // The resize and a whole frame pass while the canvas is inactive, so
                            // switching it on again must bring in the size it missed.
                            f.canvasObject->SetActive(false);
                            f.w.screen() = {960, 960, 96};
                            f.Step();
                            f.canvasObject->SetActive(true);
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, HitTestsFindAWidgetWhereTheWindowChangeMovedIt) {
    Image* corner = Box("Corner", nullptr, {0, 0}, {100, 100});
    RectTransform* rt = corner->rectTransform();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({0, 0});
    Step();
    const Vec2 oldCentre = Screen(canvas->size() / 2 - Vec2{50, 50});
    EXPECT_EQ(RaycastTop(w, oldCentre), corner);

    w.screen() = {960, 960, 96};  // a square window: the canvas's corner moves out and down
    Step();
    const Vec2 newCentre = Screen(canvas->size() / 2 - Vec2{50, 50});
    EXPECT_EQ(RaycastTop(w, newCentre), corner);
    // The old centre is at x = 515 px. The widget now spans at most 100 * 960 / 1080 = 89 px from
    // the right edge at 960, so it starts at 871 or beyond.
    EXPECT_EQ(RaycastTop(w, oldCentre), nullptr);
}

}  // namespace

namespace {

TEST(LayoutBatch, ScreenPositionsSetWhileASceneIsBuiltStay) {
    World w;
    w.screen() = {540, 960, 96};
    GameObject* effect = nullptr;
    {
        World::Batch batch(w);  // components wake only when the scene is complete
        GameObject* canvasObject = w.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        effect = CreateUiObject(w, "Spark", canvasObject);
        effect->SetPosition({100, 200, 0});
    }
    // The batch must have ended by now, hence the inner block. Waking and the first layout have to
    // derive the anchored position from the screen position, not put the object back at its
    // anchor.
    w.Step(1.0f / 60);
    EXPECT_NEAR(effect->position().x, 100, 1e-3);
    EXPECT_NEAR(effect->position().y, 200, 1e-3);
    EXPECT_NEAR(effect->GetComponent<RectTransform>()->anchoredPosition().x, (100 - 270) * 2.0f,
                1e-3);
}

}  // namespace
