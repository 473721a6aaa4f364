// One booster going off on a real board: the cells it reports for scoring, when each piece in
// its reach bursts and goes, the boosters it sets off on its way, the sounds, and the drop delay
// it leaves to the tap driver.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "board/shape_ref.h"
#include "boosters/booster_fixture.h"

namespace bonbrio::testing {
namespace {

// The code decides both the piece put on the board and the kind passed to the firing call, so the
// two cannot disagree.
struct RocketCase {
    const char* name;
    const char* code;  // "29" horizontal, "28" vertical
    int row, column;
};

void PrintTo(const RocketCase& c, std::ostream* os) {
    *os << c.name;
}

class Rocket : public ::testing::TestWithParam<RocketCase> {};

TEST_P(Rocket, ClearsItsLineOneCellPerStepWithoutListingItsOwnCell) {
    const RocketCase& p = GetParam();
    // Any code other than "28" counts as horizontal.
    const bool vertical = std::string(p.code) == "28";
    BoardLayout layout = Quiet();
    SetCell(layout, p.row, p.column, p.code);
    GameFixture game(layout);
    // Watching starts before the firing, with no game time between the two, so the times below
    // count from the shot.
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(
        vertical ? BoosterType::VerticalRocket : BoosterType::HorizontalRocket, p.row, p.column);

    const Cells line = vertical ? ColumnCells(p.column) : RowCells(p.row);
    // The rocket's own cell is missing from the list although the piece goes too. A set hides
    // repeats, hence the separate check of the size: nine cells less one.
    EXPECT_EQ(AsSet(list), line - Cells({{p.row, p.column}}));
    EXPECT_EQ(list.size(), 8u) << "each cell once";
    // Nine steps of 0.05 s after the 0.5 s launch, wherever the rocket stands.
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 1.25f);

    // Long enough for the farthest cell of a rocket at an edge: eight steps away it bursts at 0.5
    // + 0.4 = 0.9 s and is gone at 1.2 s.
    watch.Run(1.5);
    EXPECT_TRUE(At(watch.Gone(p.row, p.column), 0.3)) << "the rocket goes at once";
    for (const auto& [r, c] : line) {
        // The distance from the rocket, so cells on both sides of it go in pairs. Its own cell, at
        // distance 0, has been checked above with a different time.
        const int k = vertical ? std::abs(r - p.row) : std::abs(c - p.column);
        if (k == 0)
            continue;
        EXPECT_TRUE(At(watch.Burst(r, c), 0.5 + 0.05 * k)) << r << ", " << c;
        EXPECT_TRUE(At(watch.Gone(r, c), 0.8 + 0.05 * k)) << r << ", " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, Rocket,
                         ::testing::Values(RocketCase{"HorizontalAtTheLeftEdge", "29", 4, 0},
                                           RocketCase{"HorizontalInTheMiddle", "29", 4, 4},
                                           RocketCase{"HorizontalAtTheRightEdge", "29", 4, 8},
                                           RocketCase{"VerticalAtTheBottom", "28", 0, 3},
                                           RocketCase{"VerticalAtTheTop", "28", 8, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the rest of row 4 empty there is nothing to report, because a rocket does not list its own
// cell. An empty list therefore does not mean that nothing fired.
TEST(RocketOnItsWay, AnEmptyRowReportsNothingThoughTheRocketGoes) {
    BoardLayout layout = Quiet();
    layout.rows[4] = ". . . . 29 . . . .";
    GameFixture game(layout);
    DeathWatch watch(game);
    EXPECT_TRUE(Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 4).empty());
    watch.Run(0.5);
    EXPECT_TRUE(At(watch.Gone(4, 4), 0.3));
}

TEST(RocketOnItsWay, ACagedCubeLosesOnlyItsCageAndIsListed) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 0, "29");
    SetCell(layout, 4, 5, "2c");
    GameFixture game(layout);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0);
    // The caged cube at (4, 5) is reported like the cubes that go, although it stays on the board.
    // A listed cell is not necessarily an emptied one.
    EXPECT_EQ(AsSet(list), RowCells(4) - Cells({{4, 0}}));
    watch.Run(1.5);
    // Five steps from the rocket: 0.5 + 0.25 = 0.75 s, the moment an uncaged cube there would
    // burst.
    EXPECT_TRUE(At(watch.CageGone(4, 5), 0.5 + 5 * 0.05));
    EXPECT_FALSE(watch.Gone(4, 5));
    EXPECT_EQ(game.CodeAt(4, 5), 2);
    EXPECT_FALSE(game.grid().HasCage(4, 5));
    EXPECT_FALSE(game.grid().GetShape(4, 5)->IsDying());
}

// Unlike a caged cube, a caged booster is left out of the list, and being hit does not set it off.
TEST(RocketOnItsWay, ACagedBoosterLosesOnlyItsCageAndIsNotListed) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 0, "29");
    SetCell(layout, 4, 6, "30c");
    GameFixture game(layout);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0);
    EXPECT_EQ(AsSet(list), RowCells(4) - Cells({{4, 0}, {4, 6}})) << "nothing of the bomb's square";
    watch.Run(1.5);
    EXPECT_TRUE(At(watch.CageGone(4, 6), 0.5 + 6 * 0.05));
    EXPECT_FALSE(watch.Gone(4, 6));
    // (5, 6) lies outside the rocket's row but inside the bomb's square, so only the bomb could
    // burst it.
    EXPECT_FALSE(watch.Burst(5, 6)) << "the bomb did not go off";
    ASSERT_NE(BoosterAt(game, 4, 6), nullptr);
    EXPECT_TRUE(BoosterAt(game, 4, 6)->IsBooster());
    EXPECT_FALSE(game.grid().HasCage(4, 6));
}

TEST(Chain, ABoosterOnARocketsWayGoesOffAtOnceWithItsOwnTimings) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 0, "29");
    SetCell(layout, 4, 6, "28");
    GameFixture game(layout);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0);
    // Both rockets' own cells are missing, also the second one's, though it stands in the first
    // one's row.
    EXPECT_EQ(AsSet(list), (RowCells(4) + ColumnCells(6)) - Cells({{4, 0}, {4, 6}}));
    EXPECT_EQ(list.size(), AsSet(list).size()) << "each cell once";
    watch.Run(1.5);
    // The chained rocket sweeps from 0.5 s on, before the first sweep would reach it (0.8 s).
    EXPECT_TRUE(At(watch.Gone(4, 6), 0.3));
    // Four steps into its own sweep, 0.7 s. Had the second rocket waited for the first to reach it
    // at 0.8 s, these cells would burst much later.
    EXPECT_TRUE(At(watch.Burst(8, 6), 0.5 + 4 * 0.05));
    EXPECT_TRUE(At(watch.Burst(0, 6), 0.5 + 4 * 0.05));
    // The first sweep is not cut short by the booster on its way: it carries on past column 6 and
    // reaches the edge at 0.9 s.
    EXPECT_TRUE(At(watch.Burst(4, 8), 0.5 + 8 * 0.05));
}

TEST(Chain, ABombOnARocketsWayAddsItsSquare) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 0, "29");
    SetCell(layout, 4, 6, "30");
    GameFixture game(layout);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0);
    // Only the rocket's cell is taken out: a bomb does list its own cell. Row and square share (4,
    // 5), (4, 6) and (4, 7), which is where a repeat could slip into the list.
    EXPECT_EQ(AsSet(list), (RowCells(4) + Square(4, 6, 1)) - Cells({{4, 0}}));
    EXPECT_EQ(list.size(), AsSet(list).size());
    watch.Run(2);
    // The bomb's usual 1.0 s, counted from the tap and not from the moment the sweep passes it.
    EXPECT_TRUE(At(watch.Burst(5, 7), 1.0));
    EXPECT_TRUE(At(watch.Gone(4, 6), 1.6)) << "the bomb's own cell: 0.3 s, then 1.0 s more";
}

TEST(Bomb, ClearsTheSquareItsOwnCellLastToLeave) {
    // A full square, a corner and the top edge. The square is cut off at the border, leaving nine,
    // four and six cells.
    for (auto [row, column] : {Cell{4, 4}, Cell{0, 0}, Cell{8, 5}}) {
        BoardLayout layout = Quiet();
        SetCell(layout, row, column, "30");
        GameFixture game(layout);
        DeathWatch watch(game);
        EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::Bomb, row, column)),
                  Square(row, column, 1));
        // The delay matches the neighbours, 1.0 + 0.3 s. The bomb's own cell goes only at 1.6 s,
        // after that delay has run out.
        EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 1.3f);
        watch.Run(2);
        for (auto [r, c] : Square(row, column, 1)) {
            if (r == row && c == column) {
                EXPECT_TRUE(At(watch.Gone(r, c), 0.3 + 0.3 + 1.0));
            } else {
                EXPECT_TRUE(At(watch.Burst(r, c), 1.0)) << r << ", " << c;
                EXPECT_TRUE(At(watch.Gone(r, c), 1.3)) << r << ", " << c;
            }
        }
    }
}

// Being listed and being destroyed are separate here too: the list holds the whole square, while
// the toy and the windmill outlive the blast.
TEST(Bomb, AToyAndAWindmillInTheSquareStayYetAreListed) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "30");
    SetCell(layout, 5, 4, "40");
    SetCell(layout, 3, 3, "15");
    GameFixture game(layout);
    // Both pieces are looked up before the blast, so the later checks concern these very pieces
    // and not whatever occupies the cells by then. Only the windmill is also required to be in its
    // old cell.
    const ShapeRef toy = game.grid().GetShape(5, 4);
    const ShapeRef windmill = game.grid().GetShape(3, 3);
    DeathWatch watch(game);
    EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::Bomb, 4, 4)), Square(4, 4, 1));
    watch.Run(2);
    for (const ShapeRef& piece : {toy, windmill}) {
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->IsDying());
    }
    EXPECT_EQ(game.grid().GetShape(3, 3), windmill.get());
    EXPECT_TRUE(At(watch.Gone(3, 4), 1.3)) << "the cube beside them went";
}

TEST(Bomb, ACagedBoosterInTheSquareOnlyLosesItsCage) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "30");
    SetCell(layout, 5, 5, "29c");
    GameFixture game(layout);
    DeathWatch watch(game);
    EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::Bomb, 4, 4)),
              Square(4, 4, 1) - Cells({{5, 5}}));
    watch.Run(2);
    // The cage goes at the moment the uncaged neighbours burst.
    EXPECT_TRUE(At(watch.CageGone(5, 5), 1.0));
    EXPECT_FALSE(watch.Gone(5, 5));
    // (5, 8) is in the caged rocket's row but outside the bomb's square, which ends at column 5. A
    // rocket set off with the bomb would burst it at 0.5 + 3 * 0.05 = 0.65 s, well within the two
    // seconds watched.
    EXPECT_FALSE(watch.Burst(5, 8)) << "the rocket did not go off";
    EXPECT_TRUE(BoosterAt(game, 5, 5)->IsBooster());
}

// Each case places one rocket whose line runs through the bomb's cell, so both boosters lay claim
// to that cell. `bombCellGone` tells which of them took it.
struct OrderCase {
    const char* name;
    int row, column;  // a rocket beside the bomb at (4, 4)
    const char* code;
    double bombCellGone;  // the bomb's own cell
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class BombOrder : public ::testing::TestWithParam<OrderCase> {};

// The square is visited row by row from below, so a booster below or left of the bomb goes off
// before the bomb's own cell is handled; a rocket that takes that cell takes it with its own
// timing, and the rocket that reaches the bomb finds a piece that is no longer a booster.
TEST_P(BombOrder, BoostersBeforeItsOwnCellGoOffFirst) {
    const OrderCase& p = GetParam();
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "30");
    SetCell(layout, p.row, p.column, p.code);
    GameFixture game(layout);
    DeathWatch watch(game);
    const CellList list = Boosters().UseBooster(BoosterType::Bomb, 4, 4);
    const bool vertical = std::string(p.code) == "28";
    const Cells line = vertical ? ColumnCells(p.column) : RowCells(p.row);
    // The rocket's cell is left out even though it lies in the bomb's square. The bomb's cell is
    // listed in all four cases, whichever booster takes it.
    EXPECT_EQ(AsSet(list), (Square(4, 4, 1) + line) - Cells({{p.row, p.column}}));
    EXPECT_EQ(list.size(), AsSet(list).size()) << "each cell once";
    watch.Run(2);
    // The square is visited as (3, 3), (3, 4), (3, 5), (4, 3), (4, 4) and so on. A rocket at (3,
    // 4) or (4, 3) comes before the bomb's cell and empties it at 0.85 s; one at (4, 5) or (5, 4)
    // comes after, and the cell keeps the bomb's own 1.6 s.
    EXPECT_TRUE(At(watch.Gone(4, 4), p.bombCellGone));
}

INSTANTIATE_TEST_SUITE_P(
    Square, BombOrder,
    ::testing::Values(
        // The rocket's first step (0.5 s) takes the bomb's cell: gone 0.3 s later.
        OrderCase{"RocketBelowTakesTheBombsCell", 3, 4, "28", 0.5 + 0.05 + 0.3},
        OrderCase{"RocketOnTheLeftTakesTheBombsCell", 4, 3, "29", 0.5 + 0.05 + 0.3},
        OrderCase{"RocketAboveFindsTheBombsCellTaken", 5, 4, "28", 0.3 + 0.3 + 1.0},
        OrderCase{"RocketOnTheRightFindsTheBombsCellTaken", 4, 5, "29", 0.3 + 0.3 + 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// `code` and `kind` are given separately and must name the same booster: one sets the piece on the
// board, the other goes to the firing call. Each sound is paired with the delay it is asked for
// with, in seconds.
struct SoundCase {
    const char* name;
    const char* code;
    BoosterType kind;
    std::vector<std::pair<GameSounds, float>> sounds;
    float changePositionDelay;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class Firing : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Firing, PlaysItsSoundsAndLeavesItsDropDelay) {
    const SoundCase& p = GetParam();
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, p.code);
    GameFixture game(layout);
    // Sounds asked for while the board was being set up are skipped by position.
    const std::size_t before = game.Sounds().size();
    // The game is not run after this call, so every expected sound has to be requested during it.
    // A later one shows up through its delay, such as the clearer's whoosh at 1.05 s.
    Boosters().UseBooster(p.kind, 4, 4);
    std::vector<std::pair<GameSounds, float>> heard;
    for (std::size_t i = before; i < game.Sounds().size(); ++i)
        heard.emplace_back(static_cast<GameSounds>(game.Sounds()[i].sound), game.Sounds()[i].delay);
    // Compares the whole sequence, so an extra sound, a missing one or a changed order fails as
    // well as a wrong delay.
    EXPECT_EQ(heard, p.sounds);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), p.changePositionDelay);
}

// The clearer's drop delay adds up to 1.85 s: the 1.05 s swirl, the 0.5 s flight of the arrows and
// the 0.3 s burst. A rocket's 1.25 s is likewise 0.5 s of launch, nine steps of 0.05 s and a 0.3 s
// burst.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Firing,
    ::testing::Values(SoundCase{"HorizontalRocket",
                                "29",
                                BoosterType::HorizontalRocket,
                                {{GameSounds::useRocket, 0}},
                                1.25f},
                      SoundCase{"VerticalRocket",
                                "28",
                                BoosterType::VerticalRocket,
                                {{GameSounds::useRocket, 0}},
                                1.25f},
                      SoundCase{"Bomb", "30", BoosterType::Bomb, {{GameSounds::useBomb, 0}}, 1.3f},
                      // The clearer's own hum at once, the arrows' whoosh when they leave.
                      SoundCase{"ColourClearer",
                                "33",
                                BoosterType::DestroyAType,
                                {{GameSounds::useDestroyAType, 0}, {GameSounds::useRocket, 1.05f}},
                                0.3f + 1.05f + 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bonbrio::testing
