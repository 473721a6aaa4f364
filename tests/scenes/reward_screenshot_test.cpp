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
    auto target = platform::sdl::OffscreenTarget::Create(window.width, window.height);
    ASSERT_TRUE(target) << name;
    const platform::sdl::PixelRect area = platform::sdl::FitCanvas(window.width, window.height);
    platform::sdl::FrameRenderer renderer(target->renderer());
    renderer.Draw(w.run().BuildDrawList(), area.w, area.h, area);
    SDL_Surface* s = target->ReadPixels();
    ASSERT_NE(s, nullptr) << name;
    std::map<std::uint32_t, int> counts;
    int total = 0;
    for (int y = 0; y < s->h; y += 3)
        for (int x = area.x; x < area.x + area.w; x += 3, ++total) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    SDL_FreeSurface(s);
    int most = 0;
    for (const auto& [colour, n] : counts)
        most = std::max(most, n);
    EXPECT_GT(counts.size(), 150u) << name << " looks blank";
    EXPECT_LT(static_cast<double>(most) / total, 0.5) << name << " is mostly one colour";
    const std::filesystem::path dir = std::filesystem::path(BONBRIO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target->SavePng((dir / (name + ".png")).string())) << name;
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
