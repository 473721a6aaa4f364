// The five abilities on the board, each aimed by a real tap: the cells each one hits and
// returns for scoring, the moment each cell bursts, what cages, bubbles and special blocks do,
// Candy Dye's colour picker, the lessons told of an ability's first use, and that an ability
// costs a use but never a move.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "abilities/tutorial_reports.h"
#include "ability_fixture.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio::testing {
namespace {

using platform::GameObject;
using platform::Ref;

constexpr float kTolerance = 0.05f;  // a few frames

// The objects of the pieces on the cells, to watch them go.
std::map<std::pair<int, int>, Ref<GameObject>> PiecesOn(
    const AbilityGame& game, const std::vector<std::pair<int, int>>& cells) {
    std::map<std::pair<int, int>, Ref<GameObject>> out;
    for (const auto& [r, c] : cells)
        if (IShape* piece = game.grid().GetShape(r, c))
            out[{r, c}] = piece->GetGameObject();
    return out;
}

// Seconds from `start` until each object was gone (a piece goes 0.3 s after it bursts); -1 for
// those still there after `seconds`.
std::map<std::pair<int, int>, double> GoneAfter(
    AbilityGame& game, const std::map<std::pair<int, int>, Ref<GameObject>>& pieces, double start,
    double seconds) {
    std::map<std::pair<int, int>, double> gone;
    for (const auto& entry : pieces)
        gone[entry.first] = -1;
    while (game.Time() - start < seconds) {
        game.run().Step();
        for (const auto& [cell, ref] : pieces)
            if (!ref && gone[cell] < 0)
                gone[cell] = game.Time() - start;
    }
    return gone;
}

// Presses box k, then taps the cell; returns the time the tap was taken.
double UseOn(AbilityGame& game, int k, int row, int column) {
    game.PressBox(k);
    EXPECT_EQ(game.Selected(), k);
    return game.PressCell(row, column);
}

int Sound(GameSounds s) {
    return static_cast<int>(s);
}

// The delay of the first request of the sound.
float SoundDelay(const AbilityGame& game, GameSounds s) {
    for (const auto& r : game.Sounds())
        if (r.sound == Sound(s))
            return r.delay;
    return -1;
}

TEST(BubbleGum, PopsTheTappedCubeAfterTheGumSwellsAndCostsNoMove) {
    AbilityGame game(StillBoard(), {3, -1, -1, -1, -1});
    const auto pieces = PiecesOn(game, {{4, 4}});
    const double start = UseOn(game, 0, 4, 4);
    EXPECT_EQ(game.Selected(), -1);
    EXPECT_EQ(game.Count(0), 2);
    EXPECT_EQ(game.Box(0), "2");
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 1.9f);
    EXPECT_FLOAT_EQ(SoundDelay(game, GameSounds::useBubbleGum), 1.0f);
    // It bursts at 1.3 s.
    const auto gone = GoneAfter(game, pieces, start, 2.0);
    EXPECT_NEAR(gone.at({4, 4}), 1.3 + 0.3, kTolerance);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(game.MovesLeft(), 20);
    EXPECT_EQ(game.Score(), 25);  // one cell
    EXPECT_EQ(game.State(), GameState::None);
}

TEST(BubbleGum, OnACagedCubeBreaksOnlyTheCageAndStillCostsAUse) {
    BoardLayout layout = StillBoard();
    SetCell(layout, 4, 4, "3c");
    AbilityGame game(layout, {3, -1, -1, -1, -1});
    const auto pieces = PiecesOn(game, {{4, 4}});
    UseOn(game, 0, 4, 4);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_FALSE(game.grid().HasCage(4, 4));
    EXPECT_TRUE(pieces.at({4, 4}));
    EXPECT_EQ(game.CodeAt(4, 4), 3);
    EXPECT_EQ(game.Count(0), 2);
    EXPECT_EQ(game.MovesLeft(), 20);
}

TEST(GummyBear, EatsEveryPieceOfTheRowPullingOnlyOrdinaryOnesToHisMouth) {
    BoardLayout layout = StillBoard();
    // A hole, a colourless macaron, a caged cube, a windmill and a toy in the row.
    const char* const row[] = {"3", "#", "2", "14", "3c", "15", "40", "1", "5"};
    for (int c = 0; c < 9; ++c)
        SetCell(layout, 4, c, row[c]);
    AbilityGame game(layout, {-1, 2, -1, -1, -1});
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < 9; ++c)
        cells.push_back({4, c});
    const auto pieces = PiecesOn(game, cells);
    auto xOf = [&](int c) { return pieces.at({4, c})->position().x; };
    const float startX[9] = {xOf(0), 0, xOf(2), xOf(3), xOf(4), xOf(5), xOf(6), xOf(7), xOf(8)};

    const double start = UseOn(game, 1, 4, 7);
    EXPECT_EQ(game.Count(1), 1);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 2.5f);
    EXPECT_FLOAT_EQ(SoundDelay(game, GameSounds::useGummyBear), 1.0f);

    game.run().RunUntil([&] { return game.Time() - start >= 1.06; }, 2);
    // After 1 s the ordinary cubes slide to the left end; the rest stand.
    EXPECT_LT(xOf(7), startX[7]);
    EXPECT_LT(xOf(2), startX[2]);
    for (int c : {3, 4, 5, 6})
        EXPECT_FLOAT_EQ(xOf(c), startX[c]) << c;

    const auto gone = GoneAfter(game, pieces, start, 3.0);
    // Pulled cubes burst at 1.1 s; the macaron when the bear reaches it: 0.13 s later for each
    // piece before it, the hole not counted.
    for (int c : {0, 2, 7, 8})
        EXPECT_NEAR(gone.at({4, c}), 1.1 + 0.3, kTolerance) << c;
    EXPECT_NEAR(gone.at({4, 3}), 1.1 + 2 * 0.13 + 0.3, kTolerance);
    // The caged cube loses only its cage and keeps its place; windmill and toy stand.
    for (int c : {4, 5, 6})
        EXPECT_LT(gone.at({4, c}), 0) << c;
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_FALSE(game.grid().HasCage(4, 4));
    EXPECT_EQ(game.grid().GetShape(4, 4)->GetGameObject(), pieces.at({4, 4}).get());
    EXPECT_FLOAT_EQ(xOf(4), startX[4]);
    // Eight occupied cells scored, no move used.
    EXPECT_EQ(game.Score(), 25 * 8 * 8);
    EXPECT_EQ(game.MovesLeft(), 20);
}

TEST(CandyCane, BurstsTheColumnDownwardsOneRowEvery011SecondsHolesIncluded) {
    BoardLayout layout = StillBoard();
    const char* const column[] = {"3", "2", "4", "1", "#", "14", "3", "#", "2"};  // row 0 first
    for (int r = 0; r < 9; ++r)
        SetCell(layout, r, 4, column[r]);
    AbilityGame game(layout, {-1, -1, 2, -1, -1});
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < 9; ++r)
        if (r != 4 && r != 7)
            cells.push_back({r, 4});
    const auto pieces = PiecesOn(game, cells);
    const double start = UseOn(game, 2, 2, 4);
    EXPECT_EQ(game.Count(2), 1);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 2.5f);
    EXPECT_FLOAT_EQ(SoundDelay(game, GameSounds::useCandyCane), 1.0f);
    const auto gone = GoneAfter(game, pieces, start, 3.0);
    for (const auto& [cell, t] : gone)
        EXPECT_NEAR(t, 0.9 + 0.11 * (8 - cell.first) + 0.3, kTolerance) << "row " << cell.first;
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(game.Score(), 25 * 7 * 7);
    EXPECT_EQ(game.MovesLeft(), 20);
}

TEST(RainbowLollipop, ClearsEveryPieceOfTheTappedKindButBoosters) {
    BoardLayout layout;
    for (auto& line : layout.rows)
        line = "7 7 7 7 7 7 7 7 7";
    layout.refill = {7};
    SetCell(layout, 8, 0, "0");  // a yellow pair keeps the board from shuffling
    SetCell(layout, 8, 1, "0");
    SetCell(layout, 2, 2, "1");
    SetCell(layout, 5, 6, "1");
    SetCell(layout, 3, 3, "1c");  // caged: the cage breaks
    SetCell(layout, 6, 1, "51");  // a colour-changing cube that is blue now
    SetCell(layout, 1, 7, "32");  // a blue colour clearer stays
    SetCell(layout, 0, 4, "2");   // red stays
    layout.colorChanging = {51};
    AbilityGame game(layout, {-1, -1, -1, 2, -1});
    const auto pieces = PiecesOn(game, {{2, 2}, {5, 6}, {3, 3}, {6, 1}, {1, 7}, {0, 4}});
    const double start = UseOn(game, 3, 2, 2);
    EXPECT_EQ(game.Count(3), 1);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 2.7f);
    EXPECT_FLOAT_EQ(SoundDelay(game, GameSounds::useRainbowLollipop), 1.6f);
    const auto gone = GoneAfter(game, pieces, start, 3.0);
    for (const auto& cell : {std::pair{2, 2}, std::pair{5, 6}, std::pair{6, 1}})
        EXPECT_NEAR(gone.at(cell), 1.8 + 0.3, kTolerance) << cell.first << "," << cell.second;
    for (const auto& cell : {std::pair{3, 3}, std::pair{1, 7}, std::pair{0, 4}})
        EXPECT_LT(gone.at(cell), 0) << cell.first << "," << cell.second;
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_FALSE(game.grid().HasCage(3, 3));
    // The three blue pieces and the broken cage.
    EXPECT_EQ(game.Score(), 25 * 4 * 4);
    EXPECT_EQ(game.MovesLeft(), 20);
}

TEST(CandyDye, PaintsTheCubeThePickedColourWhenTheDripsEnd) {
    BoardLayout layout = StillBoard();
    SetCell(layout, 4, 4, "1");
    AbilityGame game(layout, {-1, -1, -1, -1, 2});
    UseOn(game, 4, 4, 4);
    // The picker opens; nothing is spent yet.
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"AbilityColorSelectScreen"});
    EXPECT_EQ(game.Selected(), -1);
    EXPECT_EQ(game.Count(4), 2);
    game.RunFor(0.6);
    ASSERT_TRUE(game.PickColor(2));
    const double picked = game.Time();
    EXPECT_TRUE(game.AbilityScreens().empty());
    EXPECT_EQ(game.Count(4), 1);
    EXPECT_FLOAT_EQ(SoundDelay(game, GameSounds::useTopping), 1.2f);
    game.run().RunUntil([&] { return game.Time() - picked >= 3.45; }, 5);
    EXPECT_EQ(game.CodeAt(4, 4), 1);
    game.run().RunUntil([&] { return game.Time() - picked >= 3.65; }, 5);
    EXPECT_EQ(game.CodeAt(4, 4), 2);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(game.CodeAt(4, 4), 2);
    EXPECT_EQ(game.MovesLeft(), 20);
}

TEST(CandyDye, ClosingThePickerSpendsNothingAndChangesNothing) {
    BoardLayout layout = StillBoard();
    SetCell(layout, 4, 4, "1");
    AbilityGame game(layout, {-1, -1, -1, -1, 2});
    UseOn(game, 4, 4, 4);
    game.RunFor(0.6);
    ASSERT_TRUE(game.Press("ButtonAbilityColorSelectClose"));
    EXPECT_TRUE(game.AbilityScreens().empty());
    ASSERT_TRUE(game.RunUntilSettled());
    game.RunFor(4);
    EXPECT_EQ(game.CodeAt(4, 4), 1);
    EXPECT_EQ(game.Count(4), 2);
    EXPECT_EQ(game.Selected(), -1);
}

TEST(CandyDye, RefusesWhatIsNoCubeAndStaysAvailable) {
    // A toy and a booster (rockets carry the first colour, but are no cube).
    for (const char* token : {"40", "29", "38"}) {
        BoardLayout layout = StillBoard();
        SetCell(layout, 4, 4, token);
        AbilityGame game(layout, {-1, -1, -1, -1, 2});
        UseOn(game, 4, 4, 4);
        EXPECT_TRUE(game.AbilityScreens().empty()) << token;
        EXPECT_EQ(game.Selected(), -1) << token;
        ASSERT_TRUE(game.RunUntilSettled());
        EXPECT_EQ(game.CodeAt(4, 4), std::stoi(token)) << token;
        EXPECT_EQ(game.Count(4), 2) << token;
    }
}

TEST(CandyDye, ACagedCubeLosesItsCageAndLeavesOnlyTheNewCube) {
    BoardLayout layout = StillBoard();
    SetCell(layout, 4, 4, "1c");
    AbilityGame game(layout, {-1, -1, -1, -1, 2});
    const auto pieces = PiecesOn(game, {{4, 4}});
    UseOn(game, 4, 4, 4);
    game.RunFor(0.6);
    ASSERT_TRUE(game.PickColor(5));
    ASSERT_TRUE(game.RunUntilSettled());
    game.RunFor(4);
    EXPECT_EQ(game.CodeAt(4, 4), 5);
    EXPECT_FALSE(game.grid().HasCage(4, 4));
    // The old cube is gone, not left under the new one.
    EXPECT_FALSE(pieces.at({4, 4}));
}

// Stands in for the lessons: records what is reported.
class RecordedLessons : public platform::SingletonBehaviour<RecordedLessons>,
                        public TutorialReports {
  public:
    using platform::SingletonBehaviour<RecordedLessons>::Instance;
    RecordedLessons() { TutorialReports::ProvideBy<RecordedLessons>(); }
    void ObjectiveCompleted(int num) override { reported.push_back(num); }
    std::vector<int> reported;
};

struct LessonCase {
    int level;
    int ability;
    const char* target;  // the tapped cell's token
    std::vector<int> reported;
};

class LessonReports : public ::testing::TestWithParam<LessonCase> {};

TEST_P(LessonReports, TheFirstUseOnTheUnlockLevelIsReported) {
    const LessonCase& c = GetParam();
    BoardLayout layout = StillBoard();
    SetCell(layout, 4, 4, c.target);
    GameOptions options;
    options.level = c.level;
    Counts counts{2, 2, 2, 2, 2};
    AbilityGame game(layout, counts, options);
    auto* lessons = game.world().CreateObject("Lessons")->AddComponent<RecordedLessons>();
    UseOn(game, c.ability, 4, 4);
    EXPECT_EQ(lessons->reported, c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, LessonReports,
    ::testing::Values(LessonCase{11, 0, "1", {12}}, LessonCase{14, 1, "1", {14}},
                      LessonCase{21, 2, "1", {16}}, LessonCase{25, 3, "1", {18}},
                      // Candy Dye reports when its picker opens, and not when refused.
                      LessonCase{30, 4, "1", {20}}, LessonCase{30, 4, "40", {}},
                      // Only on the ability's own level.
                      LessonCase{12, 0, "1", {}}, LessonCase{11, 1, "1", {}}));

}  // namespace
}  // namespace bonbrio::testing
