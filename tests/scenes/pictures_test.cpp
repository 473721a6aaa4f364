// Every picture and template the game scene asks for while it is played must exist: a name
// that resolves to nothing shows a magenta square where a piece, an effect or a screen part
// should be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

std::vector<std::string> Missing(const platform::LogCapture& log) {
    std::vector<std::string> missing;
    for (const std::string& line : log.lines())
        if (line.starts_with("Resources: no sprite") || line.starts_with("Resources: no template"))
            missing.push_back(line);
    return missing;
}

TEST(Pictures, PlayingEveryPieceBoosterAndScreenAsksForNothingMissing) {
    platform::LogCapture log;
    {
        GameFixture game(EveryPieceKind());
        bonbrio::InstallGameServiceProviders(game.world());
        bonbrio::CreateServiceControllers(game.world());
        game.RunFor(1.0);
        // Fire the boosters of row 5 and whatever falls into their cells.
        for (int column = 3; column < 9; ++column) {
            game.TapCell(5, column);
            game.RunUntilSettled();
        }
        game.TapCell(0, 2);  // a plain group
        game.RunUntilSettled();
        IronSourceController::Instance()->ShowRewardedVideo(RewardType::KeepPlaying);
        game.RunFor(1.0);
    }
    for (const SceneScreen& screen : GameSceneScreens()) {
        GameFixture game(EveryPieceKind());
        game.RunFor(0.5);
        screen.open(game.screens());
        game.RunFor(2.5);
        EXPECT_FALSE(game.Screens().empty()) << screen.name;
    }
    EXPECT_EQ(Missing(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace bonbrio::testing
