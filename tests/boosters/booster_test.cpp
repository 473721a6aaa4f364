// Firing boosters on a real board: what each kind clears, which cells it reports for scoring,
// how boosters it reaches go off with it, and the drop delay it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "board/block_catalogue.h"
#include "boosters/booster.h"
#include "boosters/booster_controller.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

using Cells = std::set<std::pair<int, int>>;

// A set drops order and repeats, so a test that cares about a cell being listed twice must look at
// the list's size as well. In the list, x is the row and y the column.
Cells AsSet(const CellList& list) {
    Cells out;
    for (const auto& v : list)
        out.insert({static_cast<int>(v.x), static_cast<int>(v.y)});
    return out;
}

// The cell in column `except` is left out because a rocket does not list its own cell.
Cells Row(int row, int except) {
    Cells out;
    for (int c = 0; c < 9; ++c)
        if (c != except)
            out.insert({row, c});
    return out;
}

// Cells off the board are dropped: reach 1 gives nine cells around (4, 4) but four around (0, 0).
Cells Square(int row, int column, int reach) {
    Cells out;
    for (int r = row - reach; r <= row + reach; ++r)
        for (int c = column - reach; c <= column + reach; ++c)
            if (r >= 0 && r < 9 && c >= 0 && c < 9)
                out.insert({r, c});
    return out;
}

BoosterController& Boosters() {
    return *BoosterController::Instance();
}

// An empty cell counts as not dying.
bool Dying(const GameFixture& game, int row, int column) {
    const IShape* piece = game.grid().GetShape(row, column);
    return piece && piece->IsDying();
}

TEST(Rocket, ClearsItsRowWithoutListingItsOwnCellWhereverItStands) {
    // Both ends of the row and its middle, so the sweep is tried in one direction and in both.
    for (int column : {0, 4, 8}) {
        LevelSpec spec = NoGroups();
        SetCell(spec, 4, column, "29");
        GameFixture game(spec);
        const CellList list = Boosters().UseBooster(BoosterType::HorizontalRocket, 4, column);
        EXPECT_EQ(AsSet(list), Row(4, column)) << column;
        // The set comparison above would hide a repeated cell; eight is the nine cells of the row
        // less the rocket's own.
        EXPECT_EQ(list.size(), 8u) << "each cell once";
        // The rocket's own cell must be empty too, although it is not in the list.
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(game.grid().GetPlaceStatus(4, c), PlaceStatus::Empty) << c;
        // Comes to 0.5 + 0.45 + 0.3 = 1.25.
        EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 0.5f + 9 * 0.05f + 0.3f);
    }
}

TEST(Rocket, AVerticalRocketClearsItsColumn) {
    LevelSpec spec = NoGroups();
    SetCell(spec, 2, 6, "28");
    GameFixture game(spec);
    const Cells cells = AsSet(Boosters().UseBooster(BoosterType::VerticalRocket, 2, 6));
    Cells column;
    for (int r = 0; r < 9; ++r)
        if (r != 2)
            column.insert({r, 6});
    EXPECT_EQ(cells, column);
}

TEST(Rocket, InAnEmptyRowItReportsNothing) {
    LevelSpec spec = NoGroups();
    // Dots leave cells empty, so the sweep meets no piece and its own cell is still not reported.
    spec.rows[4] = ". . . . 29 . . . .";
    GameFixture game(spec);
    EXPECT_TRUE(Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 4).empty());
}

TEST(Rocket, ACageOnItsWayBreaksAndTheCubeStays) {
    LevelSpec spec = NoGroups();
    SetCell(spec, 4, 0, "29");
    SetCell(spec, 4, 5, "2c");
    GameFixture game(spec);
    const Cells cells = AsSet(Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0));
    // The cell is listed because its cage broke, even though the cube, code 2, lives on.
    EXPECT_TRUE(cells.count({4, 5}));
    EXPECT_FALSE(game.grid().HasCage(4, 5));
    EXPECT_EQ(game.CodeAt(4, 5), 2);
    EXPECT_FALSE(Dying(game, 4, 5));
}

TEST(Rocket, ABombOnItsWayGoesOffAtOnceAndItsCellsJoinTheList) {
    LevelSpec spec = NoGroups();
    SetCell(spec, 4, 0, "29");
    SetCell(spec, 4, 6, "30");
    GameFixture game(spec);
    const Cells cells = AsSet(Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0));
    // The row gives columns 1 to 8 and the bomb's square adds rows 3 and 5 at columns 5 to 7, so
    // 14 cells are expected, the bomb's own among them.
    Cells expected = Row(4, 0);
    for (auto cell : Square(4, 6, 1))
        expected.insert(cell);
    EXPECT_EQ(cells, expected);
    // The cell (5, 7) lies outside the rocket's row, so the bomb must be what reached it.
    EXPECT_TRUE(Dying(game, 5, 7)) << "the bomb's square goes with it";
}

TEST(Rocket, ACagedBoosterOnItsWayOnlyLosesItsCage) {
    LevelSpec spec = NoGroups();
    SetCell(spec, 4, 0, "29");
    SetCell(spec, 4, 6, "30c");
    GameFixture game(spec);
    const Cells cells = AsSet(Boosters().UseBooster(BoosterType::HorizontalRocket, 4, 0));
    // Unlike a caged cube, a caged booster is left out of the list when its cage breaks.
    EXPECT_FALSE(cells.count({4, 6}));
    EXPECT_FALSE(game.grid().HasCage(4, 6));
    EXPECT_TRUE(game.grid().GetShape(4, 6)->IsBooster());
    EXPECT_FALSE(Dying(game, 5, 7));
}

TEST(Bomb, ClearsTheSquareAroundIt) {
    // The corner case checks the clipping at the edges of the board. In both cases a bomb lists
    // its own cell, which a rocket does not.
    for (auto [row, column] : {std::pair{4, 4}, std::pair{0, 0}}) {
        LevelSpec spec = NoGroups();
        SetCell(spec, row, column, "30");
        GameFixture game(spec);
        EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::Bomb, row, column)),
                  Square(row, column, 1));
        for (auto [r, c] : Square(row, column, 1))
            EXPECT_EQ(game.grid().GetPlaceStatus(r, c), PlaceStatus::Empty);
        EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 1.3f);
    }
}

TEST(ColourClearer, ClearsEveryUncagedCubeOfItsColourAndNothingElse) {
    LevelSpec spec = NoGroups();
    SetCell(spec, 4, 4, "33");  // red
    SetCell(spec, 0, 0, "2c");
    SetCell(spec, 8, 8, "29");
    GameFixture game(spec);
    // The clearer's own cell is put in by hand, since its code is not the red cube's 2 and the
    // loop would miss it. The set is gathered before the firing, while the cubes still stand.
    Cells reds{{4, 4}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (game.CodeAt(r, c) == 2 && !game.grid().HasCage(r, c))
                reds.insert({r, c});
    // Guards against a board with hardly any red: the clearer and at least five cubes must be
    // there.
    ASSERT_GT(reds.size(), 5u);
    EXPECT_EQ(AsSet(Boosters().UseBooster(BoosterType::DestroyAType, 4, 4)), reds);
    EXPECT_EQ(game.CodeAt(0, 0), 2);
    // A colour clearer passes over a caged cube and leaves the cage whole, where a rocket's sweep
    // would break it.
    EXPECT_TRUE(game.grid().HasCage(0, 0));
    EXPECT_TRUE(game.grid().GetShape(8, 8)->IsBooster());
    // Comes to 1.85.
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 0.3f + 1.05f + 0.5f);
}

TEST(ColourClearer, CreatingOneTakesTheGroupsColourARocketIgnoresIt) {
    GameFixture game(NoGroups());
    IShape* clearer = Boosters().CreateBooster(ShapeType::Purple, BoosterType::DestroyAType, 3, 3);
    ASSERT_NE(clearer, nullptr);
    EXPECT_EQ(clearer->GeneralTypeCode(), 35);
    EXPECT_EQ(clearer->Type(), ShapeType::Purple);
    // Creating a booster does not enter it into the grid, so the same cell can serve again.
    IShape* rocket = Boosters().CreateBooster(ShapeType::Purple, BoosterType::VerticalRocket, 3, 3);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->GeneralTypeCode(), kVerticalRocketCode);
    EXPECT_FLOAT_EQ(rocket->GetGameObject()->position().z, -6);
}

// One row of the combination table. The first code in the group is the tapped booster, and at most
// six codes fit between column 3 and the edge. The cells in mustClear are a minimum: clearing more
// does not fail the case.
struct ComboCase {
    const char* name;
    std::vector<const char*> group;  // codes along row 4 from column 3
    Cells mustClear;                 // besides the group
    float changePositionDelay;       // < 0: not checked
    float animTime;
};

class Combination : public ::testing::TestWithParam<ComboCase> {};

TEST_P(Combination, TheGroupsMakeUpPicksTheEffect) {
    const ComboCase& c = GetParam();
    LevelSpec spec = NoGroups();
    CellList group;
    for (std::size_t i = 0; i < c.group.size(); ++i) {
        SetCell(spec, 4, 3 + static_cast<int>(i), c.group[i]);
        group.push_back({4, 3.0f + static_cast<float>(i)});
    }
    GameFixture game(spec);
    // A marker value no row expects, so a combination that never sets the delay fails its check
    // instead of passing on an old value.
    game.game().SetChangePositionDelay(-1);
    auto* tapped = dynamic_cast<Booster*>(game.grid().GetShape(4, 3));
    ASSERT_NE(tapped, nullptr);
    // Starts at -1 for the same reason: the table expects 0 or 2.24, so the call has to write it.
    float animTime = -1;
    const Cells cells =
        AsSet(Boosters().UseMultiBooster(group, tapped->BoostType(), 4, 3, animTime));
    for (const auto& v : group)
        EXPECT_TRUE(cells.count({static_cast<int>(v.x), static_cast<int>(v.y)}));
    for (auto cell : c.mustClear)
        EXPECT_TRUE(cells.count(cell)) << cell.first << ", " << cell.second;
    EXPECT_FLOAT_EQ(animTime, c.animTime);
    if (c.changePositionDelay >= 0) {
        EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), c.changePositionDelay);
    }
}

Cells Plus(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// In the rocket and bomb row, rows 3 and 5 with (0, 2) and (8, 4) stand for a sweep three lines
// wide both ways. In the five-piece row, two bombs outweigh three rockets and clear rows 2 to 6
// and columns 1 to 5. The last square reaches past each edge and is clipped to the whole board.
INSTANTIATE_TEST_SUITE_P(
    Table, Combination,
    ::testing::Values(
        ComboCase{"TwoRocketsCross", {"29", "28"}, Plus(Row(4, 3), {{0, 3}, {8, 3}}), -1, 0},
        ComboCase{"RocketAndBombTripleRocket",
                  {"29", "30"},
                  Plus(Plus(Row(3, 3), Row(5, 3)), {{0, 2}, {8, 4}}),
                  9 * 0.05f + 0.3f,
                  0},
        ComboCase{"TwoBombsAndThreeRocketsBigBomb",
                  {"30", "30", "29", "28", "29"},
                  Square(4, 3, 2),
                  1.3f,
                  0},
        ComboCase{
            "TwoColourClearersClearTheBoard", {"32", "33", "29"}, Square(4, 4, 8), -1, 2.24f}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return info.param.name; });

}  // namespace
}  // namespace bonbrio::testing
