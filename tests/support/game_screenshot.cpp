/*
 * Renders a draw list into an offscreen target, measures how varied its pixels are and saves it as
 * a PNG. ShootGame passes a game's frame to ShootDrawList, which draws, reads the pixels back,
 * samples them and then writes the file. The resulting facts go to ExpectRealPicture, which a
 * caller has to call itself. A target or a read that fails returns the default facts, and those do
 * not pass that check.
 */
#include "support/game_screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/offscreen.h"

namespace bonbrio::testing {

PictureFacts ShootGame(GameFixture& game, const std::string& name) {
    return ShootDrawList(game.run().BuildDrawList(), 540, 960, name, 1080, 1920);
}

PictureFacts ShootDrawList(const platform::DrawList& list, int width, int height,
                           const std::string& name, int screenWidth, int screenHeight) {
    PictureFacts facts;
    auto target = platform::sdl::OffscreenTarget::Create(width, height);
    EXPECT_TRUE(target) << name;
    if (!target)
        return facts;
    // Only this rectangle is sampled below, so letterbox bars cannot count as the commonest
    // colour.
    const platform::sdl::PixelRect area = platform::sdl::FitCanvas(width, height);
    platform::sdl::FrameRenderer renderer(target->renderer());
    renderer.Draw(list, screenWidth ? screenWidth : area.w, screenHeight ? screenHeight : area.h,
                  area);
    SDL_Surface* s = target->ReadPixels();
    EXPECT_NE(s, nullptr) << name;
    if (!s)
        return facts;
    std::map<std::uint32_t, int> counts;
    int total = 0;
    // Every third pixel both ways is enough: an area of 540 x 960 gives 180 x 320 = 57600 samples.
    for (int y = area.y; y < area.y + area.h; y += 3)
        for (int x = area.x; x < area.x + area.w; x += 3, ++total) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Five bits of each channel make a 15-bit key, so near shades count as one colour:
            // bytes 255, 128, 7 give 31, 16, 0 and the key 32256.
            ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    SDL_FreeSurface(s);
    int most = 0;
    for (const auto& [colour, n] : counts)
        most = std::max(most, n);
    facts.drawn = true;
    facts.distinctColours = static_cast<int>(counts.size());
    // An area without samples counts as a single colour, which also avoids dividing by zero.
    facts.commonestShare = total ? static_cast<double>(most) / total : 1;
    const std::filesystem::path dir = std::filesystem::path(BONBRIO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target->SavePng((dir / (name + ".png")).string())) << name;
    return facts;
}

void ExpectRealPicture(const PictureFacts& facts, const std::string& name) {
    EXPECT_TRUE(facts.drawn) << name;
    EXPECT_GT(facts.distinctColours, 150) << name << " looks blank";
    EXPECT_LT(facts.commonestShare, 0.5) << name << " is mostly one colour";
}

}  // namespace bonbrio::testing
