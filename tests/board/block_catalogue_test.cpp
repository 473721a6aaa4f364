/*
 * Pins the catalogue that maps type codes 0 to 56 to names, together with the code ranges that
 * sort pieces into groups. Names are checked both through the built map and through the
 * single-code lookup, so the two ways of asking cannot drift apart. The group checks probe codes
 * at and just beyond the ends of a range, where a slip by one would move a piece into the
 * neighbouring family. The tests share no state.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "board/block_catalogue.h"

namespace bonbrio {
namespace {

TEST(BlockCatalogueTest, EveryCodeHasItsOwnName) {
    const auto names = BuildBlockTypeNames();
    ASSERT_EQ(names.size(), 57u);
    std::set<std::string> distinct;
    for (int code = kMinTypeCode; code <= kMaxTypeCode; ++code) {
        // The assertion ends the test here, because at() throws on a code the map does not hold.
        ASSERT_TRUE(names.count(code)) << code;
        EXPECT_FALSE(names.at(code).empty()) << code;
        distinct.insert(names.at(code));
    }
    // A set drops repeats, so two codes sharing a name would leave fewer than 57 entries.
    EXPECT_EQ(distinct.size(), 57u);
}

// Every name as templates and pictures are found under it, in code order: a slip inside a
// family (one colour word, one cupcake number) would leave that piece without its art.
TEST(BlockCatalogueTest, EveryCodeHasTheCatalogueName) {
    const char* const expected[] = {
        "Block#0",
        "Block#1",
        "Block#2",
        "Block#3",
        "Block#4",
        "Block#5",
        "cotton-candy",
        "chocolate-praline",
        "BombBlock#0",
        "BombBlock#1",
        "BombBlock#2",
        "BombBlock#3",
        "BombBlock#4",
        "BombBlock#5",
        "macaroon-colorless",
        "Windmill",
        "surprise-box-yellow",
        "surprise-box-blue",
        "surprise-box-red",
        "surprise-box-green",
        "surprise-box-purple",
        "surprise-box-orange",
        "macaroon-yellow",
        "macaroon-blue",
        "macaroon-red",
        "macaroon-green",
        "macaroon-purple",
        "macaroon-orange",
        "VerticalRocket",
        "HorizontalRocket",
        "Bomb",
        "DestroyAType#0",
        "DestroyAType#1",
        "DestroyAType#2",
        "DestroyAType#3",
        "DestroyAType#4",
        "DestroyAType#5",
        "Bubble",
        "Cracker",
        "EmptyGridBlock",
        "cupcake-01",
        "cupcake-02",
        "cupcake-03",
        "cupcake-04",
        "cupcake-05",
        "cupcake-06",
        "cupcake-07",
        "cupcake-08",
        "Cage",
        "EmptyAtFirstGridBlock",
        "ColorChanging#0",
        "ColorChanging#1",
        "ColorChanging#2",
        "ColorChanging#3",
        "ColorChanging#4",
        "ColorChanging#5",
        "wrapped-candy",
    };
    // The table is indexed by code, so a count that no longer matches has to stop the build before
    // it shifts or overruns the lookups below.
    static_assert(std::size(expected) == kRequirementEntries);
    const auto names = BuildBlockTypeNames();
    for (int code = kMinTypeCode; code <= kMaxTypeCode; ++code) {
        EXPECT_EQ(BlockTypeName(code), expected[code]) << code;
        EXPECT_EQ(names.at(code), expected[code]) << code;
    }
    EXPECT_EQ(BlockTypeName(-1), "");
    EXPECT_EQ(BlockTypeName(57), "");
}

TEST(BlockCatalogueTest, RemainingMovesMayReplaceCubesBoostersAndSimpleObstacles) {
    const auto codes = BuildTypeCodesForRemainingMoves();
    const std::set<int> set(codes.begin(), codes.end());
    // A repeated code makes the vector longer than the set built from it, which the membership
    // loop below could not notice.
    EXPECT_EQ(set.size(), codes.size());
    for (int code = 0; code <= 56; ++code) {
        // The accepted codes are not one run: 38 passes while 37 and 39 do not, and 49 to 55 pass
        // while 48 and 56 do not.
        const bool expected = (code <= 6) || (code >= 28 && code <= 36) || code == 38 ||
                              code == 49 || (code >= 50 && code <= 55);
        EXPECT_EQ(set.count(code) == 1, expected) << code;
    }
}

TEST(BlockCatalogueTest, Groupings) {
    // Macaroons take two separate stretches, 14 alone and 22 to 27, so 15 and 21 guard the gap
    // between them.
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
