// What the player sees, drawn offscreen into the build tree's screenshots folder for a person to
// look at: a board holding every kind of piece, and each screen of the game scene. Each picture
// must at least be a real picture (many colours, no colour filling most of it).

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/offscreen.h"
#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Every cell code of the catalogue that stands on a board, with a bubble, a cage and holes.
LevelSpec EveryPiece() {
    LevelSpec s;
    s.rows = {
        "#  0  1  2  3  4  5  6  #",  "7  8  9  10 11 12 13 14 15", "16 17 18 19 20 21 22 23 24",
        "25 26 27 28 29 30 31 32 33", "34 35 36 38 40 41 42 43 44", "45 46 47 50 51 52 53 54 55",
        "56 0b 1c 2  3  4  5  0  1",  "2  3  4  #  0  1  2  3  4",  "#  5  0  1  2  3  4  5  #"};
    s.goals = {{2, 9}, {38, 1}, {40, 1}, {6, 2}};
    return s;
}

struct Picture {
    int distinctColours = 0;
    double commonestShare = 1;
};

Picture Shoot(GameFixture& game, const std::string& name) {
    Picture p;
    auto target = platform::sdl::OffscreenTarget::Create(540, 960);
    EXPECT_TRUE(target);
    if (!target)
        return p;
    platform::sdl::FrameRenderer renderer(target->renderer());
    renderer.Draw(game.run().BuildDrawList(), 1080, 1920, {0, 0, 540, 960});
    SDL_Surface* s = target->ReadPixels();
    EXPECT_NE(s, nullptr);
    if (!s)
        return p;
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < s->h; y += 3)
        for (int x = 0; x < s->w; x += 3) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            ++counts[(px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3)];
        }
    int most = 0, total = 0;
    for (const auto& [c, n] : counts) {
        most = std::max(most, n);
        total += n;
    }
    p.distinctColours = static_cast<int>(counts.size());
    p.commonestShare = static_cast<double>(most) / total;
    SDL_FreeSurface(s);
    const std::filesystem::path dir = std::filesystem::path(BONBRIO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target->SavePng((dir / ("look-" + name + ".png")).string()));
    return p;
}

void ExpectRealPicture(const Picture& p, const std::string& name) {
    EXPECT_GT(p.distinctColours, 150) << name << " looks blank";
    EXPECT_LT(p.commonestShare, 0.5) << name << " is mostly one colour";
}

TEST(Look, BoardWithEveryPieceKind) {
    GameFixture game(EveryPiece());
    game.RunFor(1.5);
    ExpectRealPicture(Shoot(game, "every-piece"), "every piece");
}

TEST(Look, EachScreenOfTheGameScene) {
    const struct {
        const char* name;
        void (*open)(UIGameScene&);
    } screens[] = {
        {"out-of-moves", [](UIGameScene& ui) { ui.OutOfMovesScreenActive(4200); }},
        {"fail", [](UIGameScene& ui) { ui.FailScreenActive(4200); }},
        {"success", [](UIGameScene& ui) { ui.SuccessScreenActive(3, 25750); }},
    };
    for (const auto& screen : screens) {
        GameFixture game(EveryPiece());
        game.RunFor(1.0);
        screen.open(game.screens());
        game.RunFor(2.5);  // slide-in and star pops
        EXPECT_FALSE(game.Screens().empty()) << screen.name;
        ExpectRealPicture(Shoot(game, screen.name), screen.name);
    }
}

TEST(Look, RewardedVideoOverTheBoard) {
    GameFixture game(EveryPiece());
    bonbrio::InstallGameServiceProviders(game.world());
    bonbrio::CreateServiceControllers(game.world());
    game.RunFor(1.0);
    IronSourceController* ads = IronSourceController::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowRewardedVideo(RewardType::KeepPlaying);
    game.RunFor(1.0);
    ExpectRealPicture(Shoot(game, "rewarded-video"), "rewarded video");
}

}  // namespace
}  // namespace bonbrio::testing
#endif
