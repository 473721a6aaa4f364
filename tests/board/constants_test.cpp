/*
 * Pins the board geometry, the star thresholds and the ability prices. A cell's position starts
 * from (-2, -2, 5), moves half a unit in x per column and in y per row, loses one unit of depth
 * per row, and then takes the level's offset. The tests check that sum at chosen cells, then the
 * offset by itself, then the depth. Level numbers are mostly passed in directly;
 * GetBoardPosition() instead depends on a static level source, which its test clears first.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/constants.h"

using bonbrio::AbilityType;
using bonbrio::Constants;
using platform::Vec3;

namespace {

// Allows 1e-5 on each axis, because offsets such as -0.07 have no exact float form and the last
// bits of a sum may differ.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct CellCase {
    int level, row, column;
    Vec3 expected;
};

TEST(ConstantsTest, BoardPositionsIncludeTheLevelOffset) {
    // Worked through for level 132, row 2, column 6: x = -2 + 6 * 0.5 - 0.25 = 0.75, y = -2 + 2 *
    // 0.5 + 0.18 = -0.82 and z = 5 - 2 = 3.
    const CellCase cases[] = {
        {3, 0, 0, {-2.0f, -2.07f, 5.0f}},    // default offset, bottom-left
        {3, 8, 8, {2.0f, 1.93f, -3.0f}},     // default offset, top-right
        {3, 0, 8, {2.0f, -2.07f, 5.0f}},     // column moves x only
        {3, 8, 0, {-2.0f, 1.93f, -3.0f}},    // row moves y and z
        {1, 0, 0, {-2.0f, -1.37f, 5.0f}},    // level 1 is lifted
        {121, 4, 4, {0.5f, 0.43f, 1.0f}},    // shifted in x and y
        {132, 2, 6, {0.75f, -0.82f, 3.0f}},  // shifted left
        {165, 4, 4, {0.0f, -0.07f, 1.0f}},   // beyond the last level: default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " cell " << c.row << "," << c.column);
        ExpectNear(Constants::GetBoardPositionOnLevel(c.row, c.column, c.level), c.expected);
    }
}

TEST(ConstantsTest, LevelOffsetsFollowTheTable) {
    struct Offset {
        std::set<int> levels;
        Vec3 offset;
    };
    // Lists only the levels that depart from the default offset. No level stands in two entries,
    // so the order of the scan below does not matter.
    const Offset exceptions[] = {
        {{1}, {0, 0.63f, 0}},
        {{2}, {0.5f, 0.13f, 0}},
        {{5, 27, 145, 156}, {0.25f, -0.07f, 0}},
        {{41, 95, 120}, {0, -0.32f, 0}},
        {{47, 152, 157}, {0, 0.18f, 0}},
        {{52}, {0.25f, 0.18f, 0}},
        {{98}, {0, 0.03f, 0}},
        {{121}, {0.5f, 0.43f, 0}},
        {{132}, {-0.25f, 0.18f, 0}},
        {{154, 160}, {-0.25f, -0.07f, 0}},
    };
    const Vec3 unshifted{-2.0f, -2.0f, 5.0f};  // cell (0, 0) before the offset
    for (int level = 1; level <= 165; ++level) {
        Vec3 expected{0, -0.07f, 0};
        for (const auto& e : exceptions)
            if (e.levels.count(level))
                expected = e.offset;
        SCOPED_TRACE(::testing::Message() << "level " << level);
        // Taking away the unshifted position leaves the offset alone: on level 1, y is -1.37 -
        // (-2) = 0.63.
        ExpectNear(Constants::GetBoardPositionOnLevel(0, 0, level) - unshifted, expected);
    }
}

// Row 0 lies at depth 5 and row 8 at -3. Exact equality is fair here because small whole numbers
// are exact in a float, and it also shows that no level's offset touches z.
TEST(ConstantsTest, DepthDependsOnlyOnTheRow) {
    for (int level = 1; level <= 165; ++level)
        for (int row = 0; row < Constants::Rows; ++row)
            for (int column = 0; column < Constants::Columns; ++column)
                ASSERT_EQ(Constants::GetBoardPositionOnLevel(row, column, level).z,
                          static_cast<float>(5 - row))
                    << "level " << level << " cell " << row << "," << column;
}

TEST(ConstantsTest, LevelsWithoutAnOffsetEntryGetTheDefault) {
    // No level chosen yet (0) or a designer's level beyond the table must not fail.
    for (int level : {0, -3, 166, 1000}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        ExpectNear(Constants::GetBoardPositionOnLevel(0, 0, level), {-2.0f, -2.07f, 5.0f});
    }
}

TEST(ConstantsTest, OffBoardCellsExtendTheRule) {
    // Nothing is clamped to the board: x = -2 + 9 * 0.5 = 2.5, y = -2 - 0.5 - 0.07 = -2.57 and z =
    // 5 + 1 = 6.
    ExpectNear(Constants::GetBoardPositionOnLevel(-1, 9, 3), {2.5f, -2.57f, 6.0f});
}

TEST(ConstantsTest, WithoutAnActiveLevelTheBoardUsesTheDefaultOffset) {
    // The source outlives a single test, so one left set earlier would give a level here and move
    // the board.
    Constants::SetActiveLevelSource(nullptr);
    EXPECT_EQ(Constants::ActiveLevel(), 0);
    ExpectNear(Constants::GetBoardPosition(0, 0), {-2.0f, -2.07f, 5.0f});
}

TEST(ConstantsTest, StarThresholdsCoverEveryLevelInRisingOrder) {
    const auto& values = Constants::LevelStarValues();
    // Size, first key and last key together rule out gaps: that many distinct whole numbers
    // running from 1 to NumberOfLevels must include each level.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(Constants::NumberOfLevels));
    EXPECT_EQ(values.begin()->first, 1);
    EXPECT_EQ(values.rbegin()->first, Constants::NumberOfLevels);
    for (const auto& [level, v] : values) {
        // x, y and z are the scores for one, two and three stars. They must rise strictly, or one
        // score would earn two stars at once.
        EXPECT_LT(v.x, v.y) << "level " << level;
        EXPECT_LT(v.y, v.z) << "level " << level;
        // Scores are whole numbers; a threshold must be one too, or "equal" would never hit.
        EXPECT_EQ(v.x, static_cast<float>(static_cast<int>(v.x))) << "level " << level;
        EXPECT_EQ(v.z, static_cast<float>(static_cast<int>(v.z))) << "level " << level;
    }
}

TEST(ConstantsTest, AScoreEqualToAThresholdEarnsThatStar) {
    struct Case {
        int level, score, stars;
    };
    // Level 1 has its thresholds at 2675, 14515 and 22000, so 14514 still earns one star and 14515
    // earns two. Levels 0 and 161 have no thresholds and earn nothing, even for 999999 points.
    const Case cases[] = {
        {1, 0, 0},        {1, 2674, 0},     {1, 2675, 1},     {1, 14514, 1},    {1, 14515, 2},
        {1, 21999, 2},    {1, 22000, 3},    {1, 1000000, 3},  {39, 57582, 0},   {39, 57583, 1},
        {39, 222349, 2},  {39, 222350, 3},  {142, 228324, 1}, {142, 228325, 2}, {142, 398824, 2},
        {142, 398825, 3}, {160, 18540, 0},  {160, 18541, 1},  {160, 66880, 2},  {160, 100645, 3},
        {0, 999999, 0},   {161, 999999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constants::GetStarCount(c.level, c.score), c.stars)
            << "level " << c.level << " score " << c.score;
}

TEST(ConstantsTest, AbilityPricesForThreeUses) {
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(AbilityType::DestroyShape), 30);
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(AbilityType::DestroyRow), 60);
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(AbilityType::DestroyColumn), 75);
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(AbilityType::DestroyAType), 90);
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(AbilityType::ChangeColor), 75);
    // A number cast to the type, here 9, still gets a price: it falls back to 30, the same as
    // DestroyShape.
    EXPECT_EQ(Constants::GetMinitransactionAbilityPrice(static_cast<AbilityType>(9)), 30);
}

}  // namespace
