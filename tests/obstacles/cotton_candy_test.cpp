// Cotton candy: after a move it spreads onto one neighbouring cube, at most once per move,
// never in a move that hit a cotton candy, never after a miss, and the cube it eats counts
// for no goal. The direction of a spread is drawn: up or down a third each, left or right a
// ninth each, the candy's own cell a ninth (which fails), ten attempts at most.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "board/block_catalogue.h"
#include "obstacles/obstacle_fixture.h"
#include "obstacles/obstacle_rules.h"

namespace bonbrio::testing {
namespace {

TEST(CottonCandy, SpreadsOntoOneCubeAfterEachMove) {
    BoardLayout layout = BoardWithout({0});
    for (auto [r, c] : {std::pair{4, 4}, {2, 6}, {6, 2}})
        SetCell(layout, r, c, "6");
    // Yellow pairs far from every candy, one per move.
    for (int column : {0, 3, 6}) {
        SetCell(layout, 8, column, "0");
        SetCell(layout, 8, column + 1, "0");
    }
    layout.refill = {1, 2, 3, 4, 5};
    GameFixture game(layout);
    ASSERT_EQ(LiveCottonCandies(game), 3);
    for (int move = 1; move <= 3; ++move) {
        const std::string before = game.Board();
        game.Play(8, 3 * (move - 1));
        EXPECT_EQ(LiveCottonCandies(game), 3 + move) << "after move " << move << "\n" << before;
        EXPECT_FALSE(game.grid().CreateNewCottonCandy()) << "a spread clears the flag";
    }
}

TEST(CottonCandy, DoesNotSpreadInAMoveThatHitOne) {
    BoardLayout layout = BoardWithout({0});
    SetCell(layout, 4, 4, "6");
    SetCell(layout, 7, 7, "6");
    SetCell(layout, 4, 5, "0");  // a pair beside the first candy
    SetCell(layout, 4, 6, "0");
    layout.refill = {1, 2, 3, 4, 5};
    GameFixture game(layout);
    game.Play(4, 5);
    EXPECT_EQ(LiveCottonCandies(game), 1) << "the other candy stays as it was\n" << game.Board();
    EXPECT_EQ(game.CodeAt(7, 7), kCottonCandyCode);
}

TEST(CottonCandy, DoesNotSpreadAfterABoosterHitOne) {
    BoardLayout layout = BoardWithout({0});
    SetCell(layout, 2, 0, "29");  // a horizontal rocket through the first candy's row
    SetCell(layout, 2, 4, "6");
    SetCell(layout, 6, 4, "6");
    layout.refill = {1, 2, 3, 4, 5};
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    GameFixture game(layout);
    game.Play(2, 0, 3);
    EXPECT_EQ(LiveCottonCandies(game), 1) << game.Board();
}

TEST(CottonCandy, DoesNotSpreadAfterAMiss) {
    BoardLayout layout = BoardWithout({0});
    SetCell(layout, 4, 4, "6");
    SetCell(layout, 0, 0, "0");  // a single cube: tapping it is a miss
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    GameFixture game(layout);
    game.Play(0, 0);
    EXPECT_EQ(game.MovesLeft(), 20);
    EXPECT_EQ(LiveCottonCandies(game), 1);
}

TEST(CottonCandy, TheCubeItEatsCountsForNoGoal) {
    // Blue cubes on all four sides of the candy, a blue goal, and a yellow pair far away.
    BoardLayout layout = BoardWithout({0, 1});
    SetCell(layout, 4, 4, "6");
    for (auto [r, c] : {std::pair{5, 4}, {3, 4}, {4, 3}, {4, 5}})
        SetCell(layout, r, c, "1");
    SetCell(layout, 0, 0, "0");
    SetCell(layout, 0, 1, "0");
    layout.goals = {{1, 10}};
    layout.refill = {2, 3, 4, 5};
    GameFixture game(layout);
    std::vector<ShapeRef> blues;
    for (auto [r, c] : {std::pair{5, 4}, {3, 4}, {4, 3}, {4, 5}})
        blues.emplace_back(game.grid().GetShape(r, c));
    game.Play(0, 0);
    ASSERT_EQ(LiveCottonCandies(game), 2);
    int eaten = 0;
    for (const ShapeRef& b : blues)
        eaten += !b;
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(game.Remaining(0), 10) << "the eaten cube was not collected";
}

TEST(CottonCandy, WithNoCubeBesideItNeverSpreadsAndTriesAgainNextMove) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 0, 0, "6");  // a corner, pralines beside it
    SetCell(layout, 8, 0, "0");
    SetCell(layout, 8, 1, "0");
    SetCell(layout, 7, 0, "1");
    SetCell(layout, 7, 1, "1");
    GameFixture game(layout);
    game.Play(8, 0);
    EXPECT_EQ(LiveCottonCandies(game), 1);
    EXPECT_TRUE(game.grid().CreateNewCottonCandy()) << "nothing spread, so the flag stays";
    game.Play(8, 0);  // the blue pair dropped into its place
    EXPECT_EQ(LiveCottonCandies(game), 1);
}

TEST(CottonCandy, SpreadsUnderACageOrABubbleAndTheOverlayStays) {
    // Pralines all round but for one cube below the candy, under the overlay.
    for (const char* overlay : {"c", "b"}) {
        BoardLayout layout = PralineBoard();
        SetCell(layout, 4, 4, "6");
        SetCell(layout, 3, 4, std::string("1") + overlay);
        SetCell(layout, 0, 0, "2");  // a group, so the board never shuffles
        SetCell(layout, 0, 1, "2");
        GameOptions options;
        options.seed = 3;
        GameFixture game(layout, options);
        for (int tries = 0; tries < 20 && game.CodeAt(3, 4) != kCottonCandyCode; ++tries) {
            game.grid().SetCreateNewCottonCandy(true);
            ObstacleRules(game.grid()).GrowCottonCandy();
        }
        ASSERT_EQ(game.CodeAt(3, 4), kCottonCandyCode) << overlay;
        game.RunFor(1);
        EXPECT_EQ(LiveCottonCandies(game), 2) << overlay;
        if (*overlay == 'c')
            EXPECT_TRUE(game.grid().HasCage(3, 4)) << "the new candy stays caged";
        else
            EXPECT_NE(game.grid().GetBubble(3, 4), nullptr) << "the bubble stays on the cell";
    }
}

// --- Direction draws, many seeded spreads in one scene -------------------------------------

// Puts the board back after a spread: the new candy goes (a hit), a cube takes its cell.
void Undo(GameFixture& game, int row, int column, int code) {
    ObstacleRules(game.grid()).DestroyShape(row, column, 0, 0, false);
    game.game().CreateShape(row, column, code);
}

// The candy at (4, 4); each draw lets it spread once and reports the cell it took, or
// (-1, -1) when all ten attempts failed.
std::pair<int, int> SpreadOnce(GameFixture& game) {
    game.grid().SetCreateNewCottonCandy(true);
    ObstacleRules(game.grid()).GrowCottonCandy();
    for (auto [r, c] : {std::pair{5, 4}, {3, 4}, {4, 3}, {4, 5}}) {
        if (game.CodeAt(r, c) == kCottonCandyCode) {
            Undo(game, r, c, 1);
            return {r, c};
        }
    }
    return {-1, -1};
}

TEST(CottonCandyDraws, UpAndDownThreeTimesAsOftenAsLeftOrRight) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "6");
    for (auto [r, c] : {std::pair{5, 4}, {3, 4}, {4, 3}, {4, 5}})
        SetCell(layout, r, c, "1");
    SetCell(layout, 0, 0, "2");  // a group, so the board never shuffles
    SetCell(layout, 0, 1, "2");
    GameOptions options;
    options.seed = 11;
    GameFixture game(layout, options);
    constexpr int kDraws = 1000;
    std::map<std::pair<int, int>, int> taken;
    const auto up = std::pair{5, 4}, down = std::pair{3, 4}, left = std::pair{4, 3},
               right = std::pair{4, 5}, none = std::pair{-1, -1};
    for (int i = 0; i < kDraws; ++i) {
        ++taken[SpreadOnce(game)];
        if (i % 100 == 99)
            game.RunFor(0.5);  // let the removed pieces go
    }
    // With four cubes around, only the own-cell draw fails, (1/9)^10 of the time for all ten.
    EXPECT_EQ(taken[none], 0);
    // Of the draws that take: up and down 3/8 each, left and right 1/8 each. Four standard
    // deviations either way.
    auto expectShare = [&](std::pair<int, int> cell, double p, const char* side) {
        const double mean = kDraws * p, sd = std::sqrt(kDraws * p * (1 - p));
        EXPECT_NEAR(taken[cell], mean, 4 * sd) << side;
    };
    expectShare(up, 3.0 / 8, "up");
    expectShare(down, 3.0 / 8, "down");
    expectShare(left, 1.0 / 8, "left");
    expectShare(right, 1.0 / 8, "right");
    EXPECT_GT(taken[up] + taken[down], 2 * (taken[left] + taken[right]));
}

TEST(CottonCandyDraws, WithOnlyTheLeftCubeItTakesANinthOfAttemptsForTenAttempts) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "6");
    SetCell(layout, 4, 3, "1");
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    GameOptions options;
    options.seed = 5;
    GameFixture game(layout, options);
    constexpr int kDraws = 900;
    int failed = 0;
    for (int i = 0; i < kDraws; ++i) {
        const auto cell = SpreadOnce(game);
        if (cell.first < 0)
            ++failed;
        else
            EXPECT_EQ(cell, std::make_pair(4, 3));
        if (i % 100 == 99)
            game.RunFor(0.5);
    }
    // Ten attempts that each take with probability 1/9 all fail (8/9)^10 = 30.8 % of the time.
    const double p = std::pow(8.0 / 9, 10), mean = kDraws * p;
    EXPECT_NEAR(failed, mean, 4 * std::sqrt(kDraws * p * (1 - p)));
}

}  // namespace
}  // namespace bonbrio::testing
