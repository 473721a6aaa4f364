// What a hit does to a cell: a cage takes the hit first, a bubble pops with the piece under
// it, toys stand, and only crackers and cotton candy break from a blast beside them.

#include <gtest/gtest.h>

#include "board/block_catalogue.h"
#include "obstacles/obstacle_rules.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

TEST(Hits, ACageTakesTheFirstHitAndTheBubbleTheSecond) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 4, 4, "2cb");
    GameFixture game(layout);
    ShapesArray& grid = game.grid();
    ObstacleRules(grid).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(0.1);
    EXPECT_FALSE(grid.HasCage(4, 4));
    EXPECT_NE(grid.GetBubble(4, 4), nullptr);
    EXPECT_EQ(game.CodeAt(4, 4), 2);
    ObstacleRules(grid).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(0.1);
    EXPECT_EQ(grid.GetBubble(4, 4), nullptr);
    EXPECT_EQ(grid.GetPlaceStatus(4, 4), PlaceStatus::Empty);
}

TEST(Hits, AToyStandsButItsBubblePops) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 4, 4, "42b");
    GameFixture game(layout);
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(0.1);
    EXPECT_EQ(game.CodeAt(4, 4), 42);
    EXPECT_EQ(game.grid().GetBubble(4, 4), nullptr);
}

TEST(Hits, BesideAGroupCrackersBreakCagesOpenAndPralinesStay) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 4, 3, "0");
    SetCell(layout, 4, 4, "0");
    SetCell(layout, 5, 3, "38");
    SetCell(layout, 3, 3, "1c");
    SetCell(layout, 5, 4, "7");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    GameFixture game(layout);
    const ShapeRef caged = game.grid().GetShape(3, 3);
    const ShapeRef praline = game.grid().GetShape(5, 4);
    game.Play(4, 3);
    EXPECT_EQ(game.Score(), 25 * 3 * 3) << "the pair and the cracker";
    EXPECT_FALSE(game.grid().HasCage(3, 3));
    EXPECT_EQ(game.grid().GetShape(3, 3), caged.get());
    EXPECT_TRUE(praline);
    EXPECT_FALSE(praline->IsDying());
}

}  // namespace
}  // namespace bonbrio::testing
