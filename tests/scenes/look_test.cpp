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

TEST(Look, BoardWithEveryPieceKind) {
    GameFixture game(EveryPieceKind());
    game.RunFor(2.5);  // the intro card has gone by
    ExpectRealPicture(ShootGame(game, "look-every-piece"), "every piece");
}

TEST(Look, EachScreenOfTheGameScene) {
    for (const SceneScreen& screen : GameSceneScreens()) {
        GameFixture game(EveryPieceKind());
        game.RunFor(2.5);
        screen.open(game.screens());
        game.RunFor(2.5);  // slide-in and star pops
        EXPECT_FALSE(game.Screens().empty()) << screen.name;
        ExpectRealPicture(ShootGame(game, std::string("look-") + screen.name), screen.name);
    }
}

TEST(Look, RewardedVideoOverTheBoard) {
    GameFixture game(EveryPieceKind());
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
