// Scoring, falling and refilling after a blast: 25 points for every cell reported squared,
// pieces fall past holes and empty cells but never past a stable object, refill codes are
// drawn by their weight in the level's list, and toys only enter from their queue.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "board/block_catalogue.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

int Count(const GameFixture& game, int code) {
    int n = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            n += game.CodeAt(r, c) == code;
    return n;
}

struct ScoreCase {
    const char* name;
    std::vector<std::pair<int, int>> group;  // cells made yellow; the first is tapped
    std::vector<std::pair<int, int>> crackers;
    int score;
    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, TwentyFiveTimesCellsSquared) {
    const ScoreCase& c = GetParam();
    BoardLayout layout = NoGroups();
    for (auto [r, col] : c.group)
        SetCell(layout, r, col, "0");
    for (auto [r, col] : c.crackers)
        SetCell(layout, r, col, "38");
    GameFixture game(layout);
    game.Play(c.group[0].first, c.group[0].second);
    EXPECT_EQ(game.Score(), c.score);
    EXPECT_EQ(game.MovesLeft(), 19);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scoring,
    ::testing::Values(ScoreCase{"Pair", {{0, 0}, {0, 1}}, {}, 100},
                      ScoreCase{"Three", {{4, 2}, {4, 3}, {4, 4}}, {}, 225},
                      // The cracker beside the group breaks and counts as a fourth cell.
                      ScoreCase{"ThreeAndACracker", {{4, 2}, {4, 3}, {4, 4}}, {{5, 3}}, 400},
                      // Five make a rocket on the tapped cell, which is not scored.
                      ScoreCase{
                          "FiveMakeARocket", {{0, 2}, {0, 0}, {0, 1}, {0, 3}, {0, 4}}, {}, 400}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST(Blast, GroupOfFiveLeavesARocketOnTheTappedCell) {
    BoardLayout layout = NoGroups();
    for (int c = 0; c < 5; ++c)
        SetCell(layout, 0, c, "0");
    GameFixture game(layout);
    game.Play(0, 2);
    const int code = game.CodeAt(0, 2);
    EXPECT_TRUE(code == kHorizontalRocketCode || code == kVerticalRocketCode) << game.Board();
    EXPECT_TRUE(game.grid().GetShape(0, 2)->IsBooster());
}

// A yellow pair at (2, 0)-(2, 1), and another far away so the board never shuffles.
BoardLayout PairAtRowTwo() {
    BoardLayout layout = NoGroups();
    SetCell(layout, 2, 0, "0");
    SetCell(layout, 2, 1, "0");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    return layout;
}

TEST(Fall, PiecesFallPastAHole) {
    BoardLayout layout = PairAtRowTwo();
    SetCell(layout, 3, 0, "#");
    GameFixture game(layout);
    const ShapeRef above = game.grid().GetShape(4, 0);
    game.Play(2, 0);
    ASSERT_TRUE(above);
    EXPECT_EQ(game.grid().GetShape(2, 0), above.get()) << game.Board();
    EXPECT_EQ(game.CodeAt(3, 0), -2);
}

// A stable object two rows up: the cube between falls into the blasted cell, and the cell it
// leaves stays empty, neither filled from above nor refilled.
struct StableCase {
    const char* name;
    const char* token;
    int code;
    friend void PrintTo(const StableCase& c, std::ostream* os) { *os << c.name; }
};

class StableObject : public ::testing::TestWithParam<StableCase> {};

TEST_P(StableObject, NothingFallsPastOrIsDroppedBelowIt) {
    const StableCase& c = GetParam();
    BoardLayout layout = PairAtRowTwo();
    SetCell(layout, 4, 0, c.token);
    GameFixture game(layout);
    const ShapeRef between = game.grid().GetShape(3, 0);
    const ShapeRef stable = game.grid().GetShape(4, 0);
    game.Play(2, 0);
    EXPECT_EQ(game.grid().GetShape(2, 0), between.get()) << game.Board();
    EXPECT_EQ(game.CodeAt(3, 0), -1) << game.Board();
    EXPECT_EQ(game.grid().GetShape(4, 0), stable.get());
    EXPECT_EQ(game.CodeAt(4, 0), c.code);
    EXPECT_EQ(game.grid().HasCage(4, 0), std::string(c.token).ends_with("c"));
    // Column 1 has nothing stable: it fell and was refilled.
    EXPECT_GE(game.CodeAt(8, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StableObject,
                         ::testing::Values(StableCase{"CagedCube", "1c", 1},
                                           StableCase{"CottonCandy", "6", kCottonCandyCode},
                                           StableCase{"Windmill", "15", 15}),
                         [](const ::testing::TestParamInfo<StableCase>& info) {
                             return info.param.name;
                         });

// The piece above a caged one stays where it is.
TEST(Fall, APieceAboveACagedOneStays) {
    BoardLayout layout = PairAtRowTwo();
    SetCell(layout, 4, 0, "1c");
    GameFixture game(layout);
    const ShapeRef above = game.grid().GetShape(5, 0);
    game.Play(2, 0);
    EXPECT_EQ(game.grid().GetShape(5, 0), above.get()) << game.Board();
}

TEST(Refill, CodesAreDrawnByTheirWeightInTheList) {
    // Every cell but a pair starts empty, so the first blast refills the whole board.
    std::map<int, int> drawn;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        BoardLayout layout;
        layout.rows.fill(". . . . . . . . .");
        SetCell(layout, 0, 0, "2");
        SetCell(layout, 0, 1, "2");
        layout.refill = {0, 0, 1};
        GameOptions options;
        options.seed = seed;
        GameFixture game(layout, options);
        game.TapCell(0, 0);
        game.RunFor(0.1);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                ++drawn[game.CodeAt(r, c)];
    }
    EXPECT_EQ(drawn.size(), 2u) << "only yellow and blue are drawn";
    ASSERT_GT(drawn[1], 0);
    const double ratio = static_cast<double>(drawn[0]) / drawn[1];
    EXPECT_GT(ratio, 1.6) << drawn[0] << " yellow, " << drawn[1] << " blue";
    EXPECT_LT(ratio, 2.5) << drawn[0] << " yellow, " << drawn[1] << " blue";
}

// New pieces wait above the board before they drop; they must not show in the space between
// the top bar and the board. Column 0's top cell is a hole, so its edge is one row lower.
TEST(Refill, NewPiecesShowOnlyBelowTheBoardsTopEdge) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 0, "#");
    for (int r = 0; r < 4; ++r) {
        SetCell(layout, r, 0, "0");
        SetCell(layout, r, 1, "0");
    }
    GameFixture game(layout);
    const float cell = game.CellScreen(8, 1).y - game.CellScreen(7, 1).y;
    const float edge[2] = {game.CellScreen(7, 0).y + 0.6f * cell,
                           game.CellScreen(8, 1).y + 0.6f * cell};
    game.TapCell(0, 0);
    int waiting = 0;
    for (int frame = 0; frame < 120 && waiting == 0; ++frame) {
        game.RunFor(1.0 / 60);
        for (const platform::DrawCommand& c : game.run().BuildDrawList().commands) {
            if (!c.sprite || !c.sprite->path.starts_with("Sprites/Blocks/"))
                continue;
            const int column = c.center.x < (game.CellScreen(0, 0).x + game.CellScreen(0, 1).x) / 2
                                   ? 0
                               : c.center.x < game.CellScreen(0, 1).x + cell / 2 ? 1
                                                                                 : -1;
            if (column < 0 || c.center.y - c.size.y / 2 < edge[column])
                continue;
            ++waiting;
            ASSERT_TRUE(c.clip) << c.sprite->path << " is drawn above the board";
            EXPECT_LE(c.clip->y + c.clip->height, edge[column]) << "column " << column;
        }
    }
    EXPECT_GT(waiting, 0) << "no new piece was seen waiting above the board";
}

TEST(Refill, AToyIsQueuedAndEntersOnlyAfterAToyHasLeft) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    SetCell(layout, 1, 0, "40");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.refill = {3, 40};
    GameFixture game(layout);
    EXPECT_EQ(game.game().InstantiateToyList(), std::vector<int>{40});

    // The blast drops the toy to the bottom, from where it leaves the board.
    game.Play(0, 0, 3);
    EXPECT_EQ(Count(game, 40), 0) << game.Board();
    EXPECT_EQ(game.Score(), 100 + 25) << "the pair, then the toy's own cell";
    EXPECT_TRUE(game.game().InstantiateNewToy());
    EXPECT_TRUE(game.game().ObjectsCheckingForToy().empty());
    EXPECT_EQ(Count(game, 3) > 0, true) << "the refill after the pair was drawn";

    // The next refill brings the queued toy, once.
    game.Play(8, 7);
    EXPECT_EQ(Count(game, 40), 1) << game.Board();
    EXPECT_TRUE(game.game().InstantiateToyList().empty());
    EXPECT_FALSE(game.game().InstantiateNewToy());
}

TEST(Refill, AToyCheckedThreeTimesInOneTapIsListedOnceAndTheLastMoveStillEndsTheLevel) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "0");
    SetCell(layout, 0, 1, "0");
    SetCell(layout, 1, 0, "40");
    SetCell(layout, 6, 6, "6");  // cotton candy: a third search when it grows
    layout.moves = 1;
    layout.refill = {3};
    GameFixture game(layout);
    game.TapCell(0, 0);
    // The search after the fall, the one at the end of the tap and the one after growth.
    game.RunFor(0.8);
    EXPECT_EQ(game.CodeAt(0, 0), 40) << game.Board();
    EXPECT_EQ(game.game().ObjectsCheckingForToy().size(), 1u);
    EXPECT_TRUE(game.RunUntilSettled());
    game.run().RunUntil([&] { return game.State() == GameState::Over; }, 5);
    EXPECT_EQ(game.State(), GameState::Over);
    EXPECT_TRUE(game.game().ObjectsCheckingForToy().empty());
    EXPECT_NE(game.CodeAt(0, 0), 40);
}

TEST(Refill, AToyOnTheBottomOfAColumnAboveHolesLeaves) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 4, "#");
    SetCell(layout, 1, 4, "#");
    SetCell(layout, 2, 4, "41");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.goals = {{41, 1}};
    layout.refill = {3};
    GameFixture game(layout);
    // The first search already finds it at the bottom.
    game.RunFor(2);
    EXPECT_NE(game.CodeAt(2, 4), 41);
    EXPECT_EQ(game.Remaining(0), 0);
}

}  // namespace
}  // namespace bonbrio::testing
