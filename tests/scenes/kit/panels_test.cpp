// Panels over a dimming layer, and their slides in and out on the virtual clock.

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/ui/ui.h"
#include "scenes/kit/panels.h"

namespace bonbrio::kit::testing {
namespace {

using platform::GameObject;
using platform::Vec2;

// Builds panels on the fixture's scene canvas and reads back their position and opacity, the two
// things a slide changes. Time moves only when a test runs the headless runner, so a slide can be
// examined partway.
class PanelsTest : public KitTest {
  protected:
    // The panel rests at (0, 120), off centre in y, which lets a test see whether a slide keeps
    // the coordinate it should not touch.
    Panel Make(Dimming dimming) {
        return UiPanel(canvas, "OfferScreen",
                       {"Sprites/UI/overlay", "Sprites/UI/panel", {880, 600}, {0, 120}, dimming});
    }
    static Vec2 At(GameObject* panel) {
        return panel->GetComponent<platform::RectTransform>()->anchoredPosition();
    }
    // A panel fades through its CanvasGroup and a dimming layer through its own colour, so the
    // group is asked first. The object needs one of the two.
    static float Alpha(GameObject* o) {
        if (auto* group = o->GetComponent<platform::CanvasGroup>())
            return group->alpha;
        return o->GetComponent<platform::Graphic>()->color.a;
    }
};

TEST_F(PanelsTest, APanelStandsOverALayerThatTakesThePointer) {
    struct Case {
        const char* name;
        Dimming dimming;
        const char* layer;
        float alpha;
    } cases[] = {
        {"dims with the slides", Dimming::WithSlides, kOverlayName, 0},
        {"always dim", Dimming::Always, "Dim", kDimAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Panel p = Make(c.dimming);
        EXPECT_EQ(p.panel->parent(), p.screen);
        EXPECT_EQ(p.panel->name(), kPanelName);
        EXPECT_EQ(At(p.panel), (Vec2{0, 120}));
        GameObject* layer = p.screen->Find(c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Alpha(layer), c.alpha);
        // The point is near the window's corner. At 0.5 pixels per unit the 880-wide panel covers
        // x from 50 to 490 of 540, so it is the layer that takes the pointer at 10, even while its
        // alpha is 0.
        EXPECT_TRUE(platform::IsPointerOverUI(world(), {10, 10})) << "the layer blocks the board";
        // Removed, with a frame to follow, so that the next case does not find this layer still
        // blocking the pointer.
        world().Destroy(p.screen);
        run.Step();
    }
}

// Each case goes in and out once, and is checked at the start, during the fade and at the end.
TEST_F(PanelsTest, SlidesBringThePanelToItsPlaceAndTakeItAway) {
    struct Case {
        const char* name;
        Slide slide;
        Dimming dimming;
    } cases[] = {
        {"dropped in", kDropIn, Dimming::WithSlides},
        {"swept across", kSweepAcross, Dimming::Always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Panel p = Make(c.dimming);
        GameObject* layer = p.screen->Find(c.dimming == Dimming::Always ? "Dim" : kOverlayName);
        auto* face = p.panel->GetComponent<platform::Image>();
        const float layerAfter = c.dimming == Dimming::Always ? kDimAlpha : 0;
        // These pick the coordinate that the slide moves and the one it must leave alone, so one
        // set of checks serves both directions.
        const auto along = [&](Vec2 at) { return c.slide.horizontal ? at.x : at.y; };
        const auto across = [&](Vec2 at) { return c.slide.horizontal ? at.y : at.x; };
        const float rest = across(At(p.panel));
        // Starts hidden, to show that SlideIn switches the screen on by itself.
        p.screen->SetActive(false);

        SlideIn(p.screen, c.slide);
        EXPECT_TRUE(p.screen->activeSelf());
        // No frame has run yet: the panel is put at its starting place, fully transparent, within
        // the call.
        EXPECT_EQ(along(At(p.panel)), c.slide.from);
        EXPECT_EQ(Alpha(p.panel), 0);
        run.RunFor(0.1);
        EXPECT_GT(Alpha(p.panel), 0);
        EXPECT_LT(Alpha(p.panel), 1);
        EXPECT_EQ(face->color.a, 1) << "the fade acts on the whole panel";
        run.RunFor(kSlideSeconds);
        // The slide ends at 0 on its own axis, whatever the panel's resting place was. The other
        // coordinate is kept, so a horizontal slide leaves y at 120.
        EXPECT_NEAR(along(At(p.panel)), 0, 1e-3);
        EXPECT_EQ(across(At(p.panel)), rest);
        EXPECT_EQ(Alpha(p.panel), 1);
        EXPECT_FLOAT_EQ(Alpha(layer), kDimAlpha);

        SlideOut(p.screen, c.slide);
        run.RunFor(kSlideSeconds / 2);
        EXPECT_EQ(Alpha(p.panel), 1) << "it fades only at the end of its way";
        // The two halves make up the full slide, and the extra 0.05 seconds takes the clock past
        // its end.
        run.RunFor(kSlideSeconds / 2 + 0.05);
        EXPECT_NEAR(along(At(p.panel)), c.slide.to, 1e-3);
        EXPECT_EQ(Alpha(p.panel), 0);
        // A layer that dims with the slides is clear again, while one that is always dim keeps its
        // alpha.
        EXPECT_FLOAT_EQ(Alpha(layer), layerAfter);
        EXPECT_TRUE(p.screen->activeSelf()) << "the caller hides it";
        world().Destroy(p.screen);
        run.Step();
    }
}

}  // namespace
}  // namespace bonbrio::kit::testing
