// A colour clearer with bombs or rockets: every uncaged cube of its colour becomes a booster,
// the first goes off at once and the others one by one, at the cells they have fallen to.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/block_catalogue.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "boosters/booster_fixture.h"

namespace bonbrio::testing {
namespace {

// Times, after `from`, at which the sound was asked for.
std::vector<double> Heard(const GameFixture& game, GameSounds sound, double from) {
    std::vector<double> out;
    for (const auto& s : game.Sounds())
        if (s.sound == static_cast<int>(sound) && s.at >= from - 1e-9)
            out.push_back(s.at - from);
    return out;
}

bool Near(double a, double b) {
    return std::abs(a - b) < 1.5 / 60;
}

// A yellow clearer and a bomb side by side in row 4, yellow cubes where the test puts them.
BoardLayout ClearerAndBomb(const Cells& yellow) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "31");
    SetCell(layout, 4, 5, "30");
    for (const Cell& y : yellow)
        SetCell(layout, y.first, y.second, "0");
    return layout;
}

TEST(Conversion, EveryUncagedCubeOfTheColourBecomesABombThatGoesOffInTurn) {
    // (0, 0) goes first and takes its neighbour (0, 1) with it; (6, 1) falls two rows before
    // its turn.
    BoardLayout layout = ClearerAndBomb({{0, 0}, {0, 1}, {2, 7}, {6, 1}});
    SetCell(layout, 7, 7, "0c");
    GameFixture game(layout);
    const double tapped = game.PressCell(4, 4);

    // At once: the cubes are bombs, the first of them exploding; the caged cube stays a cube.
    EXPECT_EQ(game.CodeAt(2, 7), kBombCode);
    EXPECT_EQ(game.CodeAt(7, 7), 0);
    EXPECT_TRUE(game.grid().HasCage(7, 7));
    EXPECT_EQ(CountObjects(game, "ElectricShort"), 4) << "one spark to each converted cube";

    ASSERT_TRUE(game.RunUntilSettled(20));
    game.RunFor(4.5);
    // Each bomb goes off once: the first and its neighbour at once, then one every 1.3 s after
    // 0.4 + 1.3 s. The neighbour, set off early, is skipped.
    const std::vector<double> bombs = Heard(game, GameSounds::useBomb, tapped);
    ASSERT_EQ(bombs.size(), 4u);
    EXPECT_TRUE(Near(bombs[0], 0));
    EXPECT_TRUE(Near(bombs[1], 0));
    EXPECT_TRUE(Near(bombs[2], 1.7)) << bombs[2];
    EXPECT_TRUE(Near(bombs[3], 3.0)) << bombs[3];
    EXPECT_EQ(CountObjects(game, "Bomb"), 0);
}

TEST(Conversion, ALaterBombGoesOffWhereItHasFallenTo) {
    GameFixture game(ClearerAndBomb({{0, 0}, {6, 1}}));
    const double tapped = game.PressCell(4, 4);
    // The first bomb empties rows 0 and 1 of column 1: the second now belongs to (4, 1).
    ASSERT_NE(BoosterAt(game, 4, 1), nullptr);
    EXPECT_EQ(BoosterAt(game, 4, 1)->BoostType(), BoosterType::Bomb);
    DeathWatch watch(game);
    watch.SetStart(tapped);
    watch.Run(3);
    ASSERT_EQ(Heard(game, GameSounds::useBomb, tapped).size(), 2u);
    for (auto [r, c] : {Cell{3, 0}, Cell{5, 2}, Cell{3, 2}})
        EXPECT_TRUE(At(watch.Burst(r, c), 1.7 + 1.0)) << r << ", " << c;
    for (auto [r, c] : {Cell{6, 0}, Cell{7, 1}, Cell{6, 2}})
        EXPECT_FALSE(watch.Burst(r, c)) << "around the cell it left: " << r << ", " << c;
}

TEST(Conversion, ABombThePlayerSetsOffFirstIsSkippedInItsTurn) {
    GameFixture game(ClearerAndBomb({{0, 0}, {2, 7}, {7, 2}}));
    const double tapped = game.PressCell(4, 4);
    ASSERT_TRUE(game.RunUntilSettled(20));
    ASSERT_LT(game.Time() - tapped, 3.0) << "the board settles before the third bomb's turn";
    ASSERT_EQ(game.CodeAt(7, 2), kBombCode);
    game.PressCell(7, 2);
    game.RunFor(4);
    const std::vector<double> bombs = Heard(game, GameSounds::useBomb, tapped);
    ASSERT_EQ(bombs.size(), 3u) << "each bomb once";
    EXPECT_TRUE(Near(bombs[1], 1.7));
    EXPECT_LT(bombs[2], 3.0);
}

TEST(Conversion, WithRocketsEachCubeDrawsItsOwnDirection) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "31");
    SetCell(layout, 5, 4, "29");
    // Only the first shares its row and column with no other: nothing is set off at once.
    const Cells yellow{{0, 0}, {2, 3}, {2, 6}, {3, 1}, {6, 2}, {6, 6}, {7, 3}, {8, 5}, {1, 8}};
    for (const Cell& y : yellow)
        SetCell(layout, y.first, y.second, "0");
    GameFixture game(layout);
    float animTime = 0;
    const CellList group{{4, 4}, {5, 4}};
    Boosters().UseMultiBooster(group, BoosterType::DestroyAType, 4, 4, animTime);
    int horizontal = 0, vertical = 0;
    for (const Cell& y : yellow) {
        horizontal += game.CodeAt(y.first, y.second) == kHorizontalRocketCode;
        vertical += game.CodeAt(y.first, y.second) == kVerticalRocketCode;
    }
    EXPECT_GT(horizontal, 0);
    EXPECT_GT(vertical, 0);
    // The first went off at once (its cell is empty); the rest wait for 0.4 + 1.9 s.
    EXPECT_EQ(horizontal + vertical, static_cast<int>(yellow.size()) - 1);
    const double start = game.Time();
    game.RunFor(2.3 - 1.5 / 60);
    EXPECT_EQ(Heard(game, GameSounds::useRocket, start).size(), 1u);
    game.RunFor(3.0 / 60);
    EXPECT_GE(Heard(game, GameSounds::useRocket, start).size(), 2u);
}

TEST(Conversion, EachConvertedCubeCracklesEvenWhereNoSparkCanBeShown) {
    for (const bool sparks : {true, false}) {
        GameFixture game(ClearerAndBomb({{0, 0}, {2, 7}, {7, 2}}));
        if (!sparks)
            Boosters().electricShortAnimTemplate.clear();
        const std::size_t before = game.Sounds().size();
        float animTime = 0;
        Boosters().UseMultiBooster({{4, 4}, {4, 5}}, BoosterType::DestroyAType, 4, 4, animTime);
        int crackles = 0;
        for (std::size_t i = before; i < game.Sounds().size(); ++i)
            if (game.Sounds()[i].sound ==
                static_cast<int>(GameSounds::createRemainingMoveBooster)) {
                ++crackles;
                EXPECT_FLOAT_EQ(game.Sounds()[i].delay, 0.1f);
            }
        EXPECT_EQ(crackles, 3) << (sparks ? "with sparks" : "without sparks");
        EXPECT_EQ(CountObjects(game, "ElectricShort"), sparks ? 3 : 0);
    }
}

TEST(Conversion, NothingLeftOfTheColourConvertsNothing) {
    BoardLayout layout = ClearerAndBomb({});
    SetCell(layout, 1, 1, "0c");
    GameFixture game(layout);
    float animTime = 0;
    const CellList group{{4, 4}, {4, 5}};
    const double start = game.Time();
    const CellList list =
        Boosters().UseMultiBooster(group, BoosterType::DestroyAType, 4, 4, animTime);
    EXPECT_EQ(AsSet(list), (Cells({{4, 4}, {4, 5}})));
    EXPECT_EQ(CountObjects(game, "ElectricShort"), 0);
    game.RunFor(4);
    EXPECT_TRUE(Heard(game, GameSounds::useBomb, start).empty());
    EXPECT_EQ(game.CodeAt(1, 1), 0);
}

}  // namespace
}  // namespace bonbrio::testing
