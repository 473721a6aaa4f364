// Every picture and template the game scene asks for while it is played must exist: a name
// that resolves to nothing draws nothing, and the player sees a hole where a piece, an effect
// or a screen part should be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Every cell code that stands on a board, with a bubble, a cage and holes; the boosters sit
// on row 5 so taps there fire each kind.
BoardLayout EveryPiece() {
    BoardLayout s;
    s.rows = {
        "#  0  1  2  3  4  5  6  #",  "7  8  9  10 11 12 13 14 15", "16 17 18 19 20 21 22 23 24",
        "25 26 27 28 29 30 31 32 33", "34 35 36 38 40 41 42 43 44", "45 46 47 50 51 52 53 54 55",
        "56 0b 1c 2  3  4  5  0  1",  "2  3  4  #  0  1  2  3  4",  "#  5  0  1  2  3  4  5  #"};
    s.goals = {{2, 9}, {38, 1}, {40, 1}, {6, 2}};
    return s;
}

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
        GameFixture game(EveryPiece());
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
    const struct {
        const char* name;
        void (*open)(UIGameScene&);
    } screens[] = {
        {"out of moves", [](UIGameScene& ui) { ui.OutOfMovesScreenActive(4200); }},
        {"fail", [](UIGameScene& ui) { ui.FailScreenActive(4200); }},
        {"success", [](UIGameScene& ui) { ui.SuccessScreenActive(3, 25750); }},
    };
    for (const auto& screen : screens) {
        GameFixture game(EveryPiece());
        game.RunFor(0.5);
        screen.open(game.screens());
        game.RunFor(2.5);
        EXPECT_FALSE(game.Screens().empty()) << screen.name;
    }
    EXPECT_EQ(Missing(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace bonbrio::testing
