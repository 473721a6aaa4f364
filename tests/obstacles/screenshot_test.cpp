// The level of every obstacle drawn offscreen, for a person to look at: at its start, after a
// round of hits (toppings off, candy unwrapped, wings shown, a box opened), and while pieces
// burst. Written as PNG files into the build tree's screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "obstacles/windmill.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/offscreen.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

std::string EveryObstacleLevel() {
    std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level6.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Distinct colours in a coarse sample of the frame: a blank or one-colour frame has few.
int DistinctColours(SDL_Surface* s) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return static_cast<int>(seen.size());
}

void Shoot(GameFixture& game, const std::string& name) {
    auto target = platform::sdl::OffscreenTarget::Create(540, 960);
    ASSERT_TRUE(target);
    platform::sdl::FrameRenderer renderer(target->renderer());
    platform::DrawList list = game.run().BuildDrawList();
    renderer.Draw(list, 1080, 1920, {0, 0, 540, 960});
    SDL_Surface* pixels = target->ReadPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(DistinctColours(pixels), 40) << name << " looks blank";
    SDL_FreeSurface(pixels);
    const std::filesystem::path dir = std::filesystem::path(BONBRIO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target->SavePng((dir / (name + ".png")).string()));
}

TEST(ObstacleScreenshot, EveryObstacleAtTheStartAfterHitsAndBursting) {
    GameOptions options;
    options.level = 6;
    GameFixture game(EveryObstacleLevel(), options);
    game.RunFor(1.0);
    Shoot(game, "obstacles-start");

    ShapesArray& grid = game.grid();
    for (int column = 0; column < 7; ++column)
        grid.DestroyShape(6, column, 0, 0, false);  // every macaron loses a topping
    grid.DestroyShape(4, 6, 0, 0, false);           // a wrapped candy unwraps
    grid.DestroyShape(7, 2, 0, 0, false);           // a surprise box opens
    grid.DestroyShape(2, 1, 0, 0, false);           // a bubble pops with its cube
    grid.DestroyShape(2, 3, 0, 0, false);           // a cage breaks
    if (auto* windmill = dynamic_cast<Windmill*>(grid.GetShape(3, 2))) {
        windmill->HitWindmill(ShapeType::Blue, 0, 0);
        windmill->HitWindmill(ShapeType::Red, 0, 0);
    }
    game.RunFor(2.0);
    Shoot(game, "obstacles-after-hits");

    for (int column = 0; column < 6; ++column)
        grid.DestroyShape(4, column, 0, 0, false);  // the bomb blocks burst
    grid.DestroyShape(3, 5, 0, 0, false);           // cotton candy
    grid.DestroyShape(3, 6, 0, 0, false);           // praline
    grid.DestroyShape(3, 7, 0, 0, false);           // cracker
    grid.DestroyShape(4, 7, 0, 0, false);           // the other wrapped candy: unwrapped,
    grid.DestroyShape(4, 7, 0, 0, false);           // then broken
    game.RunFor(0.2);
    Shoot(game, "obstacles-bursting");
}

}  // namespace
}  // namespace bonbrio::testing
#endif
