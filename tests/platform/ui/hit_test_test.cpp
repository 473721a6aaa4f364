/*
 * Checks which graphic a screen point hits when several overlap. Two panels share the middle of
 * the canvas, and each test changes order, visibility, masking or rotation and then asks for the
 * topmost hit. Points are given in canvas units and converted to screen positions before the
 * raycast.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// Two overlapping panels at the canvas centre; `front` is the later sibling.
class HitTest : public UiFixture {
  protected:
    // Back covers x from -200 to 200 and front from -100 to 300, so x = 0 lies on both, -150 on
    // back alone and 250 on front alone.
    HitTest() {
        back = Box("Back", nullptr, {0, 0}, {400, 400});
        front = Box("Front", nullptr, {100, 0}, {400, 400});
    }
    Graphic* At(Vec2 canvasPoint) { return RaycastTop(w, Screen(canvasPoint)); }
    Image* back;
    Image* front;
};

TEST_F(HitTest, TopMostBySiblingOrder) {
    EXPECT_EQ(At({0, 0}), front);
    EXPECT_EQ(At({-150, 0}), back) << "only the back panel reaches there";
    EXPECT_EQ(At({-350, 0}), nullptr);
    EXPECT_EQ(RaycastAll(w, Screen({0, 0})), (std::vector<Graphic*>{front, back}));
    front->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(At({0, 0}), back);
}

TEST_F(HitTest, SkipsWhatCannotBeHit) {
    // Each row hides the front panel in one way and undoes it. The show step must restore the
    // panel fully, because the next row starts from the same object; the group row's show also
    // relies on the component its hide added.
    struct Case {
        const char* what;
        void (*hide)(Image*);
        void (*show)(Image*);
    };
    const Case cases[] = {
        {"inactive object", [](Image* i) { i->gameObject()->SetActive(false); },
         [](Image* i) { i->gameObject()->SetActive(true); }},
        {"disabled graphic", [](Image* i) { i->SetEnabled(false); },
         [](Image* i) { i->SetEnabled(true); }},
        {"no hit testing", [](Image* i) { i->raycastTarget = false; },
         [](Image* i) { i->raycastTarget = true; }},
        {"group lets hits through",
         [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](Image* i) { i->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(front);
        EXPECT_EQ(At({0, 0}), back);
        // Only the front panel reaches x = 250, so hiding it leaves nothing under the pointer.
        EXPECT_FALSE(IsPointerOverUI(w, Screen({250, 0})));
        c.show(front);
        EXPECT_EQ(At({0, 0}), front);
        EXPECT_TRUE(IsPointerOverUI(w, Screen({250, 0})));
    }
}

TEST_F(HitTest, InvisibleGraphicsStillBlock) {
    // A transparent overlay keeps taps from the board, as a dimming layer should.
    front->color = Color::Clear();
    EXPECT_EQ(At({0, 0}), front);
}

TEST_F(HitTest, InactiveParentHidesItsChildren) {
    Image* child = Box("Child", front->gameObject(), {0, 0}, {50, 50});
    EXPECT_EQ(At({100, 0}), child);
    front->gameObject()->SetActive(false);
    // The point is also inside back, which takes the hit once both front and its child are gone.
    EXPECT_EQ(At({100, 0}), back);
}

TEST_F(HitTest, LaterCanvasAndHigherSortingOrderWin) {
    GameObject* other = w.CreateObject("Popup");
    auto* popup = other->AddComponent<Canvas>();
    Image* cover = Box("Cover", other, {0, 0}, {100, 100});
    EXPECT_EQ(At({0, 0}), cover);
    // Sorting order outranks creation order, so the later canvas now lies below the fixture's.
    popup->sortingOrder = -5;
    EXPECT_EQ(At({0, 0}), front);
}

TEST_F(HitTest, MasksHideWhatLiesOutside) {
    Image* view = Box("View", nullptr, {0, -600}, {300, 300});
    view->gameObject()->AddComponent<RectMask>();
    Image* item = Box("Item", view->gameObject(), {0, 100}, {100, 200});  // y -600..-400
    EXPECT_EQ(At({0, -500}), item) << "inside the view";
    // The view covers y from -750 to -450, so -420 is on the item but above the mask's edge, and
    // neither panel reaches that far down.
    EXPECT_EQ(At({0, -420}), nullptr) << "the item's part outside the view cannot be hit";
}

TEST_F(HitTest, RotatedRectangles) {
    Image* bar = Box("Bar", nullptr, {0, 600}, {400, 40});
    EXPECT_EQ(At({150, 600}), bar);
    // A quarter turn makes the bar cover x from -20 to 20 and y from 400 to 800, so (150, 600) now
    // misses and (0, 750) hits.
    bar->gameObject()->SetLocalRotation(90);
    EXPECT_NE(At({150, 600}), bar);
    EXPECT_EQ(At({0, 750}), bar);
}

}  // namespace
