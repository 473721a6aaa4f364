// What the player sees, drawn offscreen into the build tree's screenshots folder for a person to
// look at: a board holding every kind of piece, and each screen of the game scene. Each picture
// must at least be a real picture (many colours, no colour filling most of it).

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <string>

#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

// Every cell code of the catalogue that stands on a board, with a bubble, a cage and holes.
BoardLayout EveryPiece() {
    BoardLayout s;
    s.rows = {
        "#  0  1  2  3  4  5  6  #",  "7  8  9  10 11 12 13 14 15", "16 17 18 19 20 21 22 23 24",
        "25 26 27 28 29 30 31 32 33", "34 35 36 38 40 41 42 43 44", "45 46 47 50 51 52 53 54 55",
        "56 0b 1c 2  3  4  5  0  1",  "2  3  4  #  0  1  2  3  4",  "#  5  0  1  2  3  4  5  #"};
    s.goals = {{2, 9}, {38, 1}, {40, 1}, {6, 2}};
    return s;
}

TEST(Look, BoardWithEveryPieceKind) {
    GameFixture game(EveryPiece());
    game.RunFor(1.5);
    ExpectRealPicture(ShootGame(game, "look-every-piece"), "every piece");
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
        ExpectRealPicture(ShootGame(game, std::string("look-") + screen.name), screen.name);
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
    ExpectRealPicture(ShootGame(game, "look-rewarded-video"), "rewarded video");
}

}  // namespace
}  // namespace bonbrio::testing
#endif
