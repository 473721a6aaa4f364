// Colour-changing cubes: after every move that is not a miss each one takes a colour drawn
// from the level's list (all six when the level gives none), with its shine, and shows the
// matching picture once the groups are searched again.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/block_catalogue.h"
#include "obstacles/color_changing_block.h"
#include "obstacles/obstacle_fixture.h"
#include "obstacles/obstacle_rules.h"

namespace bonbrio::testing {
namespace {

// Colour-changing cubes on the diagonal (never side by side), a yellow pair per move at the
// top, refilled without yellow.
BoardLayout ChangingBoard() {
    BoardLayout layout = BoardWithout({0});
    for (int i = 0; i < 6; ++i)
        SetCell(layout, i, i, "50");
    layout.refill = {1, 2, 3, 4, 5};
    for (int column = 0; column < 8; column += 2) {
        SetCell(layout, 8, column, "0");
        SetCell(layout, 8, column + 1, "0");
    }
    return layout;
}

std::vector<ColorChangingBlock*> Blocks(const GameFixture& game) {
    std::vector<ColorChangingBlock*> blocks;
    for (const ShapeRef& ref : game.grid().ColorChangingBlocks())
        if (auto* b = dynamic_cast<ColorChangingBlock*>(ref.get()))
            blocks.push_back(b);
    return blocks;
}

TEST(ColorChanging, EveryCubeTakesAColourFromTheLevelsListAfterAMove) {
    BoardLayout layout = ChangingBoard();
    layout.colorChanging = {51, 53};
    GameFixture game(layout);
    ASSERT_EQ(Blocks(game).size(), 6u);
    std::set<int> seen;
    int shines = 0;
    for (ColorChangingBlock* b : Blocks(game))
        b->shineSkeletonAnimation->AddCompleteListener(
            [&](platform::TrackEntry& e) { shines += e.animationName() == "animation"; });
    for (int move = 0; move < 4; ++move) {
        game.Play(8, 2 * move);
        for (ColorChangingBlock* b : Blocks(game)) {
            const int code = b->GeneralTypeCode();
            ASSERT_TRUE(code == 51 || code == 53) << "code " << code;
            EXPECT_EQ(static_cast<int>(b->Type()), code - 50) << "its kind is its colour";
            EXPECT_EQ(b->SpriteName(), "ColorChanging#" + std::to_string(code - 50));
            seen.insert(code);
        }
        EXPECT_EQ(shines, 6 * (move + 1)) << "one shine per cube and move";
    }
    EXPECT_EQ(seen, (std::set<int>{51, 53}));
}

TEST(ColorChanging, WithoutAListAnyOfTheSixColours) {
    GameFixture game(ChangingBoard());
    game.Play(8, 0);
    std::map<int, int> seen;
    for (ColorChangingBlock* b : Blocks(game))
        ++seen[b->GeneralTypeCode()];
    // Twenty more changes of all six cubes, as twenty more moves would make.
    for (int change = 0; change < 20; ++change) {
        ObstacleRules(game.grid()).ColorChangingBlocksChangeColor();
        for (ColorChangingBlock* b : Blocks(game))
            ++seen[b->GeneralTypeCode()];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [code, count] : seen) {
        EXPECT_TRUE(IsColorChangingCode(code)) << code;
        EXPECT_GE(count, 5) << "code " << code << " of 126 draws";
    }
}

TEST(ColorChanging, AMissChangesNothing) {
    BoardLayout layout = ChangingBoard();
    layout.colorChanging = {52};
    SetCell(layout, 0, 8, "0");  // a single yellow cube
    GameFixture game(layout);
    game.Play(0, 8);
    for (ColorChangingBlock* b : Blocks(game))
        EXPECT_EQ(b->GeneralTypeCode(), 50);
    game.Play(8, 0);
    for (ColorChangingBlock* b : Blocks(game))
        EXPECT_EQ(b->GeneralTypeCode(), 52);
}

TEST(ColorChanging, ANewColourGroupsWithCubesOfThatColour) {
    // A red colour-changing cube between two green cubes turns green and joins them.
    BoardLayout layout = BoardWithout({0, 3});
    SetCell(layout, 4, 4, "52");
    SetCell(layout, 4, 3, "3");
    SetCell(layout, 4, 5, "3");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.colorChanging = {53};
    layout.refill = {1, 2, 4, 5};
    GameFixture game(layout);
    game.Play(8, 7);
    const CellList* group = game.game().FindGroupOf(game.game().AllMatches(), 4, 4);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->size(), 3u);
    const int before = game.Score();
    game.Play(4, 4);
    EXPECT_EQ(game.Score() - before, 25 * 3 * 3);
}

}  // namespace
}  // namespace bonbrio::testing
