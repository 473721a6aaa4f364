// The map's rewards drawn offscreen for a person to look at, on a phone (540 x 960) and in a
// landscape window (1280 x 720, the game's area between bars): the wheel before, during and
// after a spin, the chest's notice at 7 stars, the full chest and the open one.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/offscreen.h"
#include "reward_fixture.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"
#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

struct Window {
    const char* name;
    int width, height;
};
constexpr Window kWindows[] = {{"phone", 540, 960}, {"landscape", 1280, 720}};

RewardOptions On(const Window& window, int stars) {
    const platform::sdl::PixelRect area = platform::sdl::FitCanvas(window.width, window.height);
    RewardOptions o;
    o.screenWidth = area.w;
    o.screenHeight = area.h;
    o.ints[UserSettings::kActiveLevelKey] = 12;
    o.ints[UserSettings::kChestStarCountKey] = stars;
    return o;
}

// The map's background under the rewards, as the map scene lays them over it.
void MapBehind(RewardWorld& w) {
    platform::GameObject* canvas = kit::SceneCanvas(w.world())->gameObject();
    platform::Image* back = kit::UiImage(canvas, "MapBackground", "Sprites/Map/map-background",
                                         {0, 0}, {0, 0}, kit::Anchor::Stretch());
    back->gameObject()->SetAsFirstSibling();
    w.run().Step();
}

void Shoot(RewardWorld& w, const Window& window, const std::string& what) {
    const std::string name = std::string("rewards-") + what + "-" + window.name;
    ExpectRealPicture(ShootDrawList(w.run().BuildDrawList(), window.width, window.height, name),
                      name);
}

TEST(RewardScreenshot, TheWheelBeforeDuringAndAfterASpin) {
    for (const Window& window : kWindows) {
        RewardWorld w(On(window, 7));
        MapBehind(w);
        w.wheel().SetCandyWheelFirstTime(true);
        ASSERT_TRUE(w.Press("ButtonCandyWheel"));
        w.RunFor(0.5);
        Shoot(w, window, "wheel-before");
        ASSERT_TRUE(w.Press("ButtonSpinWithVideo"));
        w.RunFor(2.0);
        Shoot(w, window, "wheel-spinning");
        ASSERT_TRUE(w.run().RunUntil([&] { return w.wheel().PrizeShown(); }, 20));
        w.RunFor(0.6);
        Shoot(w, window, "wheel-prize");
    }
}

TEST(RewardScreenshot, TheChestFillingFullAndOpen) {
    for (const Window& window : kWindows) {
        {
            RewardWorld w(On(window, 7));
            MapBehind(w);
            ASSERT_TRUE(w.Press("ButtonChest"));
            w.RunFor(0.3);
            Shoot(w, window, "chest-closed");
        }
        RewardWorld w(On(window, 23));
        MapBehind(w);
        w.RunFor(0.5);
        Shoot(w, window, "chest-ready");
        ASSERT_TRUE(w.Press("ButtonChest"));
        w.RunFor(0.6);
        Shoot(w, window, "chest-open");
    }
}

}  // namespace
}  // namespace bonbrio::testing
#endif
