// Group finding: the hint picture every cube shows for the size of its group, and the shuffle
// of a board without any colour group.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "board/basic_shape.h"
#include "platform/tween/tween_manager.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Reads the picture the renderer is drawing, not a name stored on the piece. An empty cell, a
// piece that is no BasicShape, or one without a renderer or sprite gives an empty string, so a bad
// cell fails the comparison instead of dereferencing null.
std::string Shown(const GameFixture& game, int row, int column) {
    auto* piece = dynamic_cast<BasicShape*>(game.grid().GetShape(row, column));
    if (!piece || !piece->GetSpriteRenderer() || !piece->GetSpriteRenderer()->sprite)
        return "";
    return SpriteNameOf(piece->GetSpriteRenderer()->sprite->path);
}

struct HintCase {
    int size;
    const char* picture;
    // GoogleTest finds this friend through argument lookup and uses it to print the parameter when
    // a case fails.
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.size << " cubes"; }
};

class Hints : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hints, EveryCubeOfTheGroupShowsWhatItWouldMake) {
    const HintCase& c = GetParam();
    BoardLayout layout = NoGroups();
    // A snake of yellow cubes along rows 0 and 1.
    std::vector<std::pair<int, int>> cells;
    // Row 0 is filled left to right and row 1 back from the right, so consecutive cells touch.
    // With 11 cubes, i = 8 gives (0, 8), i = 9 gives (1, 8) and i = 10 gives (1, 7).
    for (int i = 0; i < c.size; ++i)
        cells.push_back(i < 9 ? std::pair{0, i} : std::pair{1, 17 - i});
    for (auto [r, col] : cells)
        SetCell(layout, r, col, "0");
    GameFixture game(layout);
    game.RunFor(0.1);
    // An ASSERT, because the next line indexes the first match. Exactly one match also shows that
    // the base layout adds no group of its own and that the snake is not split.
    ASSERT_EQ(game.game().AllMatches().size(), 1u);
    EXPECT_EQ(game.game().AllMatches()[0].size(), static_cast<std::size_t>(c.size));
    for (auto [r, col] : cells)
        EXPECT_EQ(Shown(game, r, col), c.picture) << "cell " << r << ", " << col;
}

// The sizes sit on both sides of the steps between pictures: 4 and 5, 6 and 7, 8 and 9. Size 11 is
// the case that bends into row 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Hints,
    ::testing::Values(HintCase{2, "Block#0"}, HintCase{4, "Block#0"},
                      HintCase{5, "booster-1-icon#0"}, HintCase{6, "booster-1-icon#0"},
                      HintCase{7, "booster-3-icon#0"}, HintCase{8, "booster-3-icon#0"},
                      HintCase{9, "booster-2-icon#0"}, HintCase{11, "booster-2-icon#0"}),
    [](const ::testing::TestParamInfo<HintCase>& info) {
        // Test names may hold only letters and digits here, and must differ within the suite, so
        // two cases of the same size would clash.
        return "Group" + std::to_string(info.param.size);
    });

TEST(Hints, AColourChangingCubeGroupsWithItsColourAndKeepsItsOwnPicture) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "0");
    SetCell(layout, 0, 1, "50");
    GameFixture game(layout);
    game.RunFor(0.1);
    // One match means that code 50 joined the "0" beside it, since neither cell has another
    // partner.
    ASSERT_EQ(game.game().AllMatches().size(), 1u);
    EXPECT_EQ(Shown(game, 0, 0), "Block#0");
    EXPECT_EQ(Shown(game, 0, 1), "ColorChanging#0");
}

TEST(Hints, ACagedCubeOrAHoleBreaksAGroup) {
    BoardLayout layout = NoGroups();
    // Were the cage ignored, these three would form one group. The hole in row 4 is tested the
    // same way with two cubes of one colour on either side.
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2c");
    SetCell(layout, 0, 2, "2");
    SetCell(layout, 4, 0, "0");
    SetCell(layout, 4, 1, "#");
    SetCell(layout, 4, 2, "0");
    // A real pair far from both rows, so an empty result cannot pass for a correct one.
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    GameFixture game(layout);
    game.RunFor(0.1);
    ASSERT_EQ(game.game().AllMatches().size(), 1u) << "only the far pair";
    EXPECT_EQ(game.game().AllMatches()[0], (CellList{{8, 7}, {8, 8}}));
}

TEST(Hints, AGroupCutInTwoShowsPlainCubesAgain) {
    BoardLayout layout = NoGroups();
    for (int c = 0; c < 6; ++c)
        SetCell(layout, 0, c, "0");
    SetCell(layout, 1, 3, "28");  // a vertical rocket over the group's fourth cube
    // The refill leaves out colour 0. A yellow cube landing in column 3 could join the two halves
    // again and bring the booster picture back.
    layout.refill = {1, 2, 3, 4, 5};
    GameFixture game(layout);
    game.RunFor(0.1);
    EXPECT_EQ(Shown(game, 0, 0), "booster-1-icon#0");
    // The rocket takes the cube in column 3, leaving runs of three (columns 0 to 2) and two
    // (columns 4 and 5), both below the five that earn a booster picture.
    game.Play(1, 3);
    for (int c : {0, 1, 2, 4, 5})
        EXPECT_EQ(Shown(game, 0, c), "Block#0") << "column " << c << "\n" << game.Board();
}

// Plain cubes of the board, counted by code, and the cells of everything else.
struct Inventory {
    std::vector<int> cubes;
    std::vector<std::string> others;
    // Compares both lists, so equality means the same plain cubes in any arrangement and the same
    // other codes in the same cells.
    bool operator==(const Inventory&) const = default;
};

// Splits the board into what a shuffle may move and what it must leave. Plain cubes lose their
// position, while the rest keep theirs: the caged cube at (5, 5) is recorded as "5,5=3".
Inventory Take(const GameFixture& game) {
    Inventory inv;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int code = game.CodeAt(r, c);
            // The code alone does not tell a caged cube from a free one, so the cage is asked for
            // separately.
            if (code >= 0 && code <= 5 && !game.grid().HasCage(r, c))
                inv.cubes.push_back(code);
            else
                inv.others.push_back(std::to_string(r) + "," + std::to_string(c) + "=" +
                                     std::to_string(code));
        }
    // Sorting removes the scan order, which a shuffle changes.
    std::sort(inv.cubes.begin(), inv.cubes.end());
    return inv;
}

TEST(Shuffle, ABoardWithOnlyBoosterPairsIsShuffledAndOnlyItsPlainCubesMove) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "29");
    SetCell(layout, 0, 1, "30");
    SetCell(layout, 4, 4, "40");
    SetCell(layout, 5, 5, "3c");
    SetCell(layout, 6, 6, "50");
    GameFixture game(layout);
    const std::string before = game.Board();
    const Inventory start = Take(game);
    // The touching boosters count as a booster match but not as a colour match, and only the
    // latter holds off a shuffle.
    ASSERT_TRUE(game.game().AllMatches().empty());
    EXPECT_EQ(game.game().AllBoosterMatches().size(), 1u);

    // The shuffle waits the drop delay (0) and 0.4 s, then moves the cubes for 0.3 s.
    game.RunFor(0.35);
    EXPECT_EQ(game.Board(), before);
    // This brings the time to 0.85 s, past the 0.7 s at which the wait and the move are over.
    game.RunFor(0.5);
    EXPECT_NE(game.Board(), before);
    EXPECT_EQ(Take(game), start) << "the same cubes, and nothing else moved";
}

// Pieces only on cells whose row and column add up to an even number, holes between: no two
// cubes there ever touch.
template <class Token>
BoardLayout Apart(Token token) {
    BoardLayout layout;
    for (int line = 0; line < 9; ++line) {
        std::string text;
        for (int c = 0; c < 9; ++c) {
            const int row = 8 - line;
            // A step to a neighbour changes the sum by one, which makes it odd, so the four
            // neighbours of a piece are holes. The token is asked for only on even cells.
            text += (row + c) % 2 == 0 ? token(row, c) : "#";
            text += c < 8 ? " " : "";
        }
        layout.rows[line] = text;
    }
    return layout;
}

// The moments the board's arrangement changes over the next `seconds`.
std::vector<double> Rearrangements(GameFixture& game, double seconds) {
    std::vector<double> at;
    std::string board = game.Board();
    const double end = game.Time() + seconds;
    // The condition doubles as an observer: it compares the board with the last one seen at every
    // check, so changes between two checks count as one.
    game.run().RunUntil(
        [&] {
            const std::string now = game.Board();
            if (now != board)
                at.push_back(game.Time());
            board = now;
            // The small margin keeps rounding in the summed time from costing an extra frame. The
            // limit below is a second longer, so the run ends here.
            return game.Time() >= end - 1e-9;
        },
        seconds + 1);
    return at;
}

TEST(Shuffle, ASearchWhileAShuffleWaitsLeavesTheBoardToIt) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 4, 4, "40");
    GameFixture game(layout);
    // A tap on the toy searches again before the shuffle the scene's start asked for has come.
    game.TapCell(4, 4);
    ASSERT_TRUE(game.game().AllMatches().empty());
    // A second shuffle queued by the tap's search would show up as another rearrangement within
    // these 3 s.
    EXPECT_EQ(Rearrangements(game, 3).size(), 1u);
    EXPECT_FALSE(game.game().AllMatches().empty());
    EXPECT_TRUE(game.RunUntilSettled(1));
}

TEST(Shuffle, WhileAndAfterTheToysOfABoardLeaveOneShuffleRunsAtATimeAndEveryTapSettles) {
    GameFixture game(Apart([](int, int) { return std::string("40"); }));
    // Every toy that leaves searches the board, and so does every tap on a toy.
    for (int tap = 0; tap < 10; ++tap) {
        const double at = game.Time();
        game.TapCell(0, 0);
        ASSERT_TRUE(game.RunUntilSettled(10)) << "tap " << tap << " at " << at;
        game.RunFor(0.1);
    }
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            ASSERT_NE(game.CodeAt(r, c), 40) << "the toys have left";
    const std::vector<double> shuffles = Rearrangements(game, 4);
    // At one shuffle every 0.8 s, 4 s hold four or five, depending on where in the cycle the count
    // begins.
    ASSERT_GE(shuffles.size(), 4u);
    // Two shuffle loops running side by side would interleave and give shorter gaps. The tolerance
    // is two frames.
    for (std::size_t i = 1; i < shuffles.size(); ++i)
        EXPECT_NEAR(shuffles[i] - shuffles[i - 1], 0.8, 2.0 / 60) << "shuffle " << i;
}

TEST(Shuffle, ABoardThatCanNeverFormAGroupKeepsShufflingEveryPointEightSeconds) {
    // Even sums from 0 to 16 halve to 0 to 8 and wrap to codes 0 to 5, so the cell (8, 8) gets 8 %
    // 6 = 2.
    GameFixture game(Apart([](int row, int c) { return std::to_string((row + c) / 2 % 6); }));
    std::vector<double> starts;
    bool moving = false;
    game.run().RunUntil(
        [&] {
            const bool now = platform::Tweens().PlayingCount() > 0;
            // Counts only the change from no tween to some, so a move lasting many frames is one
            // start.
            if (now && !moving)
                starts.push_back(game.Time());
            moving = now;
            return starts.size() >= 5;
        },
        10);
    // Fewer than five means the run hit its 10 s limit, and the gaps below would prove too little.
    ASSERT_EQ(starts.size(), 5u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 0.8, 2.0 / 60) << "shuffle " << i;
}

}  // namespace
}  // namespace bonbrio::testing
