// The shipped levels: each one loads, starts with something to blast, and can be played to its
// end by a simple player, who wins the first ones.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "board/level.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

std::string LevelFile(int n) {
    std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level" + std::to_string(n) +
                     ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Taps a booster when there is one, else the largest group; stops when the level is over.
GameState PlayOut(GameFixture& game) {
    for (int taps = 0; taps < 80; ++taps) {
        game.RunUntilSettled();
        if (game.State() != GameState::None)
            return game.State();
        int row = -1, column = -1;
        for (int r = 0; r < 9 && row < 0; ++r)
            for (int c = 0; c < 9 && row < 0; ++c)
                if (const IShape* p = game.grid().GetShape(r, c);
                    p && p->IsBooster() && !game.grid().HasCage(r, c) &&
                    game.grid().GetPlaceStatus(r, c) == PlaceStatus::Occupied) {
                    row = r;
                    column = c;
                }
        if (row < 0) {
            const CellList* best = nullptr;
            for (const CellList& g : game.game().AllMatches())
                if (!best || g.size() > best->size())
                    best = &g;
            if (!best) {
                game.RunFor(1);  // a shuffle is on its way
                continue;
            }
            row = static_cast<int>((*best)[0].x);
            column = static_cast<int>((*best)[0].y);
        }
        game.Play(row, column);
    }
    game.RunUntilSettled();
    return game.State();
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, LoadsStartsWithAGroupAndPlaysToItsEnd) {
    const int n = GetParam();
    const std::string text = LevelFile(n);
    std::string fault;
    const auto level = ParseLevel(text, &fault);
    ASSERT_TRUE(level) << fault;
    int goals = 0;
    for (int amount : level->requirements)
        goals += amount > 0;
    EXPECT_GE(goals, 1);
    EXPECT_LE(goals, 4);

    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        GameOptions options;
        options.level = n;
        options.seed = seed;
        GameFixture game(text, options);
        EXPECT_FALSE(game.game().AllMatches().empty()) << "level " << n;
        EXPECT_EQ(game.MovesLeft(), level->numberOfMoves);
        const GameState end = PlayOut(game);
        EXPECT_TRUE(end == GameState::Success || end == GameState::Over)
            << "level " << n << " seed " << seed << "\n"
            << game.Board();
        wins += end == GameState::Success;
    }
    // Even a player who only ever takes the largest group wins the first ones.
    if (n <= 3) {
        EXPECT_GE(wins, 1) << "level " << n << " should be easy";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, 6));

}  // namespace
}  // namespace bonbrio::testing
