// Building a level's board: the frame around the cells that exist, the pieces and overlays of
// the level file, and the start boosters the player picked.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "blast/level_manager.h"
#include "board/block_catalogue.h"
#include "board/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "progress/game_controller.h"
#include "scenes/piece_templates.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

namespace t = scenes::templates;

// Counts only top-level objects, not their children. Callers keep the map in a non-const variable
// because operator[] adds an absent name with 0, which lets them read the count of a piece that
// was never built.
std::map<std::string, int> Roots(GameFixture& game) {
    std::map<std::string, int> counts;
    for (auto* root : game.world().roots())
        ++counts[root->name()];
    return counts;
}

// A 9 x 9 board with no cell at all; tests then add the few cells they want with SetCell.
BoardLayout Holes() {
    BoardLayout layout;
    layout.rows.fill("# # # # # # # # #");
    return layout;
}

struct FramePieces {
    int tiles, corners, sidesH, sidesV, concave;
};

// The four corner names are added up, and so are the four concave ones, so a total of 4 alone does
// not prove one of each. Tests that care look at the single names as well.
FramePieces Frame(GameFixture& game) {
    auto n = Roots(game);
    return {n[t::kCellBackground],
            n[t::kFrameBottomLeft] + n[t::kFrameBottomRight] + n[t::kFrameTopLeft] +
                n[t::kFrameTopRight],
            n[t::kFrameSideHorizontal], n[t::kFrameSideVertical],
            n[t::kFrameConcaveBottomLeft] + n[t::kFrameConcaveBottomRight] +
                n[t::kFrameConcaveTopLeft] + n[t::kFrameConcaveTopRight]};
}

TEST(BoardFrame, ALoneCellGetsItsTileAndTheFourOuterCornersOnly) {
    BoardLayout layout = Holes();
    SetCell(layout, 4, 4, "2");
    GameFixture game(layout);
    const FramePieces f = Frame(game);
    EXPECT_EQ(f.tiles, 1);
    EXPECT_EQ(f.corners, 4);
    EXPECT_EQ(f.sidesH + f.sidesV + f.concave, 0);
    auto n = Roots(game);
    // One of each name rules out a frame that reaches the total of four by repeating a corner.
    for (const std::string* corner :
         {&t::kFrameBottomLeft, &t::kFrameBottomRight, &t::kFrameTopLeft, &t::kFrameTopRight})
        EXPECT_EQ(n[*corner], 1) << *corner;
}

TEST(BoardFrame, AFullBoardGetsCornersAndSidesButNoConcaveCorner) {
    GameFixture game(NoGroups());
    const FramePieces f = Frame(game);
    EXPECT_EQ(f.tiles, 81);
    EXPECT_EQ(f.corners, 4);
    // The count fits two half-cell pieces per border cell with the corner ends left out: 2 edges *
    // (9 * 2 - 2) = 32. The same holds for the vertical sides.
    EXPECT_EQ(f.sidesH, 32);
    EXPECT_EQ(f.sidesV, 32);
    EXPECT_EQ(f.concave, 0);
}

TEST(BoardFrame, AHoleInTheMiddleIsFramedByFourConcaveCorners) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 4, 4, "#");
    GameFixture game(layout);
    const FramePieces f = Frame(game);
    EXPECT_EQ(f.tiles, 80);
    // The side counts equal those of the full board, so the hole adds no straight piece of its
    // own; its whole frame is the four concave corners.
    EXPECT_EQ(f.sidesH, 32);
    EXPECT_EQ(f.sidesV, 32);
    EXPECT_EQ(f.concave, 4);
    // The two above the hole hang from the cell above it, the two below stand on the one below.
    struct Expected {
        const std::string* name;
        int row, column;
        // Offsets from the board position of the named cell, not from the hole. Rows count
        // upwards, so row 5 is above the hole at row 4: its pieces sit 0.395 below that cell's
        // position, while those of row 3 sit 0.395 above theirs.
        float dx, dy;
    } expected[] = {{&t::kFrameConcaveTopLeft, 5, 4, -0.105f, -0.395f},
                    {&t::kFrameConcaveTopRight, 5, 4, 0.105f, -0.395f},
                    {&t::kFrameConcaveBottomLeft, 3, 4, -0.105f, 0.395f},
                    {&t::kFrameConcaveBottomRight, 3, 4, 0.105f, 0.395f}};
    for (const Expected& e : expected) {
        platform::GameObject* piece = game.world().Find(*e.name);
        ASSERT_NE(piece, nullptr) << *e.name;
        const platform::Vec3 cell = Constants::GetBoardPosition(e.row, e.column);
        EXPECT_NEAR(piece->position().x, cell.x + e.dx, 1e-5) << *e.name;
        EXPECT_NEAR(piece->position().y, cell.y + e.dy, 1e-5) << *e.name;
        EXPECT_FLOAT_EQ(piece->position().z, -6) << *e.name;
    }
}

TEST(LevelLoader, CellsOverlaysAndHolesFollowTheLevelFile) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 3, "#");
    SetCell(layout, 1, 3, "#");
    // A dot with a suffix is an existing cell without a piece, which reads as -1, unlike a hole,
    // which reads as -2. In "2c" below, the digit is the cube's colour and the letter puts a cage
    // on it.
    SetCell(layout, 5, 5, ".b");
    SetCell(layout, 6, 6, "2c");
    SetCell(layout, 7, 7, "99");  // no such code: no cell
    GameFixture game(layout);
    EXPECT_EQ(game.CodeAt(0, 3), -2);
    EXPECT_EQ(game.CodeAt(1, 3), -2);
    // The cell just above the two holes keeps what NoGroups gave it: 7 % 5 is 2, plus 1 makes 3.
    // This shows that the holes did not shift the rows over them.
    EXPECT_EQ(game.CodeAt(2, 3), 1 + (3 + 4) % 5);
    EXPECT_EQ(game.CodeAt(5, 5), -1) << "starts empty, with a bubble";
    EXPECT_NE(game.grid().GetBubble(5, 5), nullptr);
    EXPECT_EQ(game.CodeAt(6, 6), 2);
    EXPECT_TRUE(game.grid().HasCage(6, 6));
    EXPECT_EQ(game.CodeAt(7, 7), -2);
    EXPECT_FALSE(LevelManager::Instance()->IsPositionAvailable(1, 3));
    EXPECT_TRUE(LevelManager::Instance()->IsPositionAvailable(2, 3));
}

TEST(StartBoosters, ARocketAndAColourClearerReplaceCubesOfTheirColour) {
    GameOptions options;
    options.level = 8;
    options.startBoosters = {0, 2};
    GameFixture game(NoGroups(), options);
    int rockets = 0, clearers = 0;
    // The boosters may land on any cube, so the whole board is searched and only the totals are
    // fixed.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int code = game.CodeAt(r, c);
            // The rocket may lie either way, so both codes count as the one rocket.
            if (code == kHorizontalRocketCode || code == kVerticalRocketCode)
                ++rockets;
            if (IsDestroyATypeCode(code)) {
                ++clearers;
                // A clearer's code is 31 plus its colour, so 33 belongs to colour 2. LevelTypeAt
                // still gives the cube of the level as loaded, which lets the two be compared
                // after the replacement.
                EXPECT_EQ(code - 31, LevelManager::Instance()->LevelTypeAt(r, c))
                    << "the colour of the cube it replaced";
            }
        }
    EXPECT_EQ(rockets, 1);
    EXPECT_EQ(clearers, 1);
    // The two cubes are taken away, not blasted: no burst left behind, nothing fading.
    auto n = Roots(game);
    int cubes = 0;
    for (int colour = 0; colour < 6; ++colour)
        cubes += n[BlockTypeName(colour)];
    EXPECT_EQ(cubes, 81 - 2);
    EXPECT_EQ(n["DieAnim"], 0);
    // Boosters 0 and 2 each went from 3 to 2 when placed; booster 1 was not picked and keeps its
    // 3.
    EXPECT_EQ(game.settings().GetStartBoosterCount(0), 2);
    EXPECT_EQ(game.settings().GetStartBoosterCount(1), 3);
    EXPECT_EQ(game.settings().GetStartBoosterCount(2), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(GameController::Instance()->IsStartBoosterSelected(i));
}

TEST(StartBoosters, ABoardWithoutAPlainCubeEndsTheSearchAndPlacesNothing) {
    BoardLayout layout;
    layout.rows.fill(". . . . 40 . . . .");
    // The capture must exist before the fixture, or a line logged while the board is being built
    // would be missed.
    platform::LogCapture log;
    GameOptions options;
    options.startBoosters = {1};
    GameFixture game(layout, options);
    game.RunFor(0.5);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_FALSE(IsBoosterCode(game.CodeAt(r, c)));
    // Failing to place a booster costs the player nothing, yet the selection is cleared all the
    // same, so a count and a selection do not always change together.
    EXPECT_EQ(game.settings().GetStartBoosterCount(1), 3) << "nothing used";
    EXPECT_FALSE(GameController::Instance()->IsStartBoosterSelected(1));
    EXPECT_TRUE(log.Contains("no cube for start booster 1"));
}

// A start booster picked while the player owns none of it (a stored count edited by hand,
// or a scenario's choice) places nothing and the count stays as it was; one the player owns
// is placed and counted down.
TEST(StartBoosters, OnlyAnOwnedBoosterIsPlacedAndTheCountNeverWraps) {
    const struct {
        int count;
        bool placed;
    } cases[] = {{0, false}, {-5, false}, {INT_MIN, false}, {1, true}, {INT_MAX, true}};
    // The extremes guard the arithmetic: INT_MIN must not be counted down, as that would overflow,
    // while INT_MAX is owned and drops to INT_MAX - 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        GameOptions options;
        options.level = 8;
        options.startBoosters = {1};
        // The count goes into the stored settings through the options, so it is in place before
        // the fixture builds the level that uses it.
        options.storedInts["start_booster_1"] = c.count;
        GameFixture game(NoGroups(), options);
        int bombs = 0;
        for (int r = 0; r < 9; ++r)
            for (int col = 0; col < 9; ++col)
                bombs += game.CodeAt(r, col) == kBombCode;
        EXPECT_EQ(bombs, c.placed ? 1 : 0);
        // The subtraction is evaluated only for placed cases, so the expected value itself never
        // computes INT_MIN - 1.
        EXPECT_EQ(game.settings().GetStartBoosterCount(1), c.placed ? c.count - 1 : c.count);
        EXPECT_FALSE(GameController::Instance()->IsStartBoosterSelected(1));
    }
}

}  // namespace
}  // namespace bonbrio::testing
