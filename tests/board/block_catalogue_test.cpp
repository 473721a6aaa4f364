#include <gtest/gtest.h>

#include <set>

#include "board/block_catalogue.h"

namespace bonbrio {
namespace {

TEST(BlockCatalogueTest, EveryCodeHasItsOwnName) {
    const auto names = BuildBlockTypeNames();
    ASSERT_EQ(names.size(), 57u);
    std::set<std::string> distinct;
    for (int code = kMinTypeCode; code <= kMaxTypeCode; ++code) {
        ASSERT_TRUE(names.count(code)) << code;
        EXPECT_FALSE(names.at(code).empty()) << code;
        distinct.insert(names.at(code));
    }
    EXPECT_EQ(distinct.size(), 57u);
}

TEST(BlockCatalogueTest, NamesAtTheEdgesOfEachFamily) {
    const std::pair<int, const char*> cases[] = {
        {0, "Block#0"},
        {5, "Block#5"},
        {6, "cotton-candy"},
        {7, "chocolate-praline"},
        {8, "BombBlock#0"},
        {13, "BombBlock#5"},
        {14, "macaroon-colorless"},
        {15, "Windmill"},
        {16, "surprise-box-yellow"},
        {21, "surprise-box-orange"},
        {22, "macaroon-yellow"},
        {27, "macaroon-orange"},
        {28, "VerticalRocket"},
        {29, "HorizontalRocket"},
        {30, "Bomb"},
        {31, "DestroyAType#0"},
        {36, "DestroyAType#5"},
        {37, "Bubble"},
        {38, "Cracker"},
        {39, "EmptyGridBlock"},
        {40, "cupcake-01"},
        {47, "cupcake-08"},
        {48, "Cage"},
        {49, "EmptyAtFirstGridBlock"},
        {50, "ColorChanging#0"},
        {55, "ColorChanging#5"},
        {56, "wrapped-candy"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(BlockTypeName(code), name) << code;
    EXPECT_EQ(BlockTypeName(-1), "");
    EXPECT_EQ(BlockTypeName(57), "");
}

TEST(BlockCatalogueTest, RemainingMovesMayReplaceCubesBoostersAndSimpleObstacles) {
    const auto codes = BuildTypeCodesForRemainingMoves();
    const std::set<int> set(codes.begin(), codes.end());
    EXPECT_EQ(set.size(), codes.size());
    for (int code = 0; code <= 56; ++code) {
        const bool expected = (code <= 6) || (code >= 28 && code <= 36) || code == 38 ||
                              code == 49 || (code >= 50 && code <= 55);
        EXPECT_EQ(set.count(code) == 1, expected) << code;
    }
}

TEST(BlockCatalogueTest, Groupings) {
    EXPECT_TRUE(IsMacaronCode(14));
    EXPECT_TRUE(IsMacaronCode(22));
    EXPECT_TRUE(IsMacaronCode(27));
    EXPECT_FALSE(IsMacaronCode(15));
    EXPECT_FALSE(IsMacaronCode(21));
    EXPECT_FALSE(IsMacaronCode(28));
    EXPECT_TRUE(IsToyCode(40));
    EXPECT_TRUE(IsToyCode(47));
    EXPECT_FALSE(IsToyCode(48));
    EXPECT_TRUE(IsColorChangingCode(50));
    EXPECT_FALSE(IsColorChangingCode(56));
    EXPECT_TRUE(IsBoosterCode(28));
    EXPECT_TRUE(IsBoosterCode(36));
    EXPECT_FALSE(IsBoosterCode(37));
}

}  // namespace
}  // namespace bonbrio
