/*
 * Tests the 9 by 9 grid that tracks the piece, bubble and cage of each cell. The pieces are
 * FakeShape components on objects in a platform World; the grid sets their row and column directly
 * or tells them to move, and the fake records those moves so that a test can tell the two apart. A
 * cell's status and its piece reference are separate, and several tests turn on that difference.
 * The fixture builds a new world and grid for each test and clears the static level source, since
 * overlays are placed by the level's offset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/constants.h"
#include "board/shapes_array.h"
#include "platform/core/world.h"

namespace bonbrio {
namespace {

using platform::GameObject;
using platform::Vec3;

// A piece that records what the grid asks of it.
class FakeShape : public platform::Component, public IShape {
  public:
    FakeShape(ShapeType type, int code, bool booster = false)
        : type_(type), code_(code), booster_(booster) {}

    int Column() const override { return column_; }
    void SetColumn(int column) override { column_ = column; }
    int Row() const override { return row_; }
    void SetRow(int row) override { row_ = row; }
    ShapeType Type() const override { return type_; }
    int GeneralTypeCode() const override { return code_; }
    bool IsBooster() const override { return booster_; }
    void SetIsBooster(bool b) override { booster_ = b; }
    // Takes the new cell at once, with no animation, so tests can read row and column straight
    // after the call.
    void ChangePosition(int newRow, int newCol, ChangePositionType changeType) override {
        row_ = newRow;
        column_ = newCol;
        moves.push_back({newRow, newCol, changeType});
    }
    void CheckForToy() override {}
    // Only raises the flag; the object stays in the world until a test destroys it there.
    void Destroy(float, float, bool) override { dying_ = true; }
    bool IsDying() const override { return dying_; }
    void DontCheckRequirementWhenDestroy() override {}
    GameObject* GetGameObject() const override { return gameObject(); }
    // The two bases are unrelated, so code that holds an IShape reaches the component half through
    // this call.
    platform::Component* AsComponent() override { return this; }

    struct Move {
        int row, column;
        ChangePositionType type;
    };
    // Stays empty for a piece that was only registered with SetRow() and SetColumn().
    std::vector<Move> moves;

  private:
    ShapeType type_;
    int code_;
    bool booster_;
    // -1 marks a piece that no cell has taken yet, which the full-column test relies on.
    int row_ = -1, column_ = -1;
    bool dying_ = false;
};

class ShapesArrayTest : public ::testing::Test {
  protected:
    ShapesArrayTest() { Constants::SetActiveLevelSource(nullptr); }

    // The default position has a different value on each axis, so a change shows which axis was
    // touched. The component belongs to its object and goes when the world destroys that object,
    // so callers must not delete it.
    FakeShape* Make(ShapeType type, int code, bool booster = false, Vec3 at = {1, 2, 3}) {
        GameObject* o = world.CreateObject("piece");
        o->SetPosition(at);
        return o->AddComponent<FakeShape>(type, code, booster);
    }
    // The colour number serves both as the ShapeType and as the type code, so the two numberings
    // have to agree for plain cubes.
    FakeShape* Cube(int colour = 0) { return Make(static_cast<ShapeType>(colour), colour); }
    // Fills the column with cubes from row 0 up to (not including) `upTo`.
    void FillColumn(int column, int upTo) {
        for (int row = 0; row < upTo; ++row)
            grid.SetShape(row, column, Cube());
    }

    // Members are destroyed in reverse order, so the grid goes first, while the objects it refers
    // to still exist.
    platform::World world;
    ShapesArray grid;
};

TEST_F(ShapesArrayTest, ANewGridIsAllEmptyCells) {
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(grid.GetPlaceStatus(row, column), PlaceStatus::Empty);
            EXPECT_EQ(grid.GetShape(row, column), nullptr);
            EXPECT_FALSE(grid.HasCage(row, column));
            EXPECT_EQ(grid.GetBubble(row, column), nullptr);
        }
    EXPECT_FALSE(grid.CreateNewCottonCandy());
    EXPECT_TRUE(grid.CottonCandies().empty());
    EXPECT_TRUE(grid.ColorChangingBlocks().empty());
}

TEST_F(ShapesArrayTest, CellsOffTheBoardAreNotAvailable) {
    // Columns past the end matter as much as rows: in a grid stored row by row, (3, 9) would land
    // on (4, 0) without leaving the memory.
    const std::pair<int, int> cells[] = {{-1, 4}, {3, 9}, {9, 0}, {0, -1}, {-1, -1}, {9, 9}};
    for (auto [row, column] : cells) {
        SCOPED_TRACE(::testing::Message() << row << "," << column);
        EXPECT_EQ(grid.GetPlaceStatus(row, column), PlaceStatus::NotAvailable);
        EXPECT_EQ(grid.GetShape(row, column), nullptr);
        EXPECT_FALSE(grid.HasCage(row, column));
        grid.SetShape(row, column, Cube());  // ignored, not a write past the grid
        // Even a direct status write must not make a cell off the board usable.
        grid.SetPlaceStatus(row, column, PlaceStatus::Occupied);
        EXPECT_EQ(grid.GetPlaceStatus(row, column), PlaceStatus::NotAvailable);
    }
    // Had (-1, -1) or (9, 9) been clamped to the nearest cell, one of these corners would now be
    // occupied.
    EXPECT_EQ(grid.GetPlaceStatus(0, 0), PlaceStatus::Empty);
    EXPECT_EQ(grid.GetPlaceStatus(8, 8), PlaceStatus::Empty);
}

TEST_F(ShapesArrayTest, SetShapeListsSpecialPiecesAndLiftsBoosters) {
    struct Case {
        const char* what;
        ShapeType type;
        int code;
        bool booster;
        float z;  // the depth after SetShape (from 3)
        bool cotton, colourChanging;
    };
    const Case cases[] = {
        {"plain cube", ShapeType::Red, 2, false, 3, false, false},
        {"rocket", ShapeType::Blue, 29, true, -6, false, false},
        {"colour clearer", ShapeType::Green, 34, true, -6, false, false},
        {"cotton candy", ShapeType::CottonCandy, 6, false, 3, true, false},
        {"colour-changing cube", ShapeType::Purple, 54, false, 3, false, true},
        // Tested in order: a listed piece is never lifted.
        {"cotton candy flagged booster", ShapeType::CottonCandy, 6, true, 3, true, false},
        {"colour-changing flagged booster", ShapeType::Yellow, 50, true, 3, false, true},
        {"toy", ShapeType::Toy, 41, false, 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists of special pieces grow with each SetShape(), so a shared grid would carry
        // entries from one case into the next.
        ShapesArray g;
        FakeShape* piece = Make(c.type, c.code, c.booster, {1, 2, 3});
        g.SetShape(4, 6, piece);
        EXPECT_EQ(g.GetShape(4, 6), piece);
        EXPECT_EQ(g.GetPlaceStatus(4, 6), PlaceStatus::Occupied);
        EXPECT_EQ(piece->Row(), 4);
        EXPECT_EQ(piece->Column(), 6);
        EXPECT_TRUE(piece->moves.empty()) << "SetShape does not move the piece";
        // x and y keep their starting values although the piece now belongs to cell (4, 6):
        // SetShape() changes the depth at most, and travelling to the cell is left to
        // ChangePosition().
        const Vec3 p = piece->gameObject()->position();
        EXPECT_EQ(p.x, 1);
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, c.z);
        EXPECT_EQ(g.CottonCandies().size(), c.cotton ? 1u : 0u);
        EXPECT_EQ(g.ColorChangingBlocks().size(), c.colourChanging ? 1u : 0u);
    }
}

TEST_F(ShapesArrayTest, ShuffleTakesOnlyPlainCubes) {
    struct Case {
        const char* what;
        ShapeType type;
        int code;
        bool booster, caged;
    };
    const Case refused[] = {
        {"caged cube", ShapeType::Yellow, 0, false, true},
        {"booster", ShapeType::Red, 30, true, false},
        {"toy", ShapeType::Toy, 40, false, false},
        {"colour-changing cube", ShapeType::Blue, 51, false, false},
        {"cracker", ShapeType::Cracker, 38, false, false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ShapesArray g;
        FakeShape* piece = Make(c.type, c.code, c.booster);
        g.SetShape(2, 2, piece);
        // This cube would qualify on its own; the cage alone makes the shuffle refuse it.
        if (c.caged)
            g.PlaceCage(2, 2, world.CreateObject("cage"));
        // A refusal must leave both the piece and the status as they were, because only a
        // successful take empties the cell.
        EXPECT_EQ(g.GetShape4Shuffle(2, 2), nullptr);
        EXPECT_EQ(g.GetShape(2, 2), piece);
        EXPECT_EQ(g.GetPlaceStatus(2, 2), PlaceStatus::Occupied);
    }

    EXPECT_EQ(grid.GetShape4Shuffle(1, 1), nullptr) << "empty cell";
    grid.SetPlaceStatus(1, 2, PlaceStatus::NotAvailable);
    EXPECT_EQ(grid.GetShape4Shuffle(1, 2), nullptr) << "hole";
    // Asking must not turn a hole into an empty cell, or later refills would land in it.
    EXPECT_EQ(grid.GetPlaceStatus(1, 2), PlaceStatus::NotAvailable);
    EXPECT_EQ(grid.GetShape4Shuffle(-1, 0), nullptr) << "off the board";

    FakeShape* cube = Cube(5);
    grid.SetShape(3, 3, cube);
    // Taking removes: the piece is returned while reference and status are both cleared, so the
    // caller has to put it back into some cell or the grid no longer knows it.
    EXPECT_EQ(grid.GetShape4Shuffle(3, 3), cube);
    EXPECT_EQ(grid.GetShape(3, 3), nullptr);
    EXPECT_EQ(grid.GetPlaceStatus(3, 3), PlaceStatus::Empty);
}

TEST_F(ShapesArrayTest, RefillLandsAboveTheHighestStableObject) {
    // Column 4: cubes on rows 0-1, row 2 empty, cubes on 3-4, a caged cube on 5, 6-8 empty.
    FillColumn(4, 5);
    // Empties row 2 by status alone. The gap lies below the caged cube, so the refill must not
    // reach it.
    grid.SetPlaceStatus(2, 4, PlaceStatus::Empty);
    grid.SetShape(5, 4, Cube());
    grid.PlaceCage(5, 4, world.CreateObject("cage"));
    FakeShape* refill = Cube(1);
    // The caged cube on row 5 is the highest stable object, so the search starts at row 6 and
    // takes it at once, although row 2 is empty and lower.
    grid.PlaceNewShape(4, refill);
    EXPECT_EQ(grid.GetShape(6, 4), refill);
    EXPECT_EQ(grid.GetPlaceStatus(2, 4), PlaceStatus::Empty);
    ASSERT_EQ(refill->moves.size(), 1u);
    EXPECT_EQ(refill->moves[0].row, 6);
    EXPECT_EQ(refill->moves[0].column, 4);
    EXPECT_EQ(refill->moves[0].type, ChangePositionType::Drop);
}

TEST_F(ShapesArrayTest, CottonCandyAndWindmillsHoldRefillsAboveThemToo) {
    for (auto [type, code] :
         {std::pair{ShapeType::CottonCandy, 6}, std::pair{ShapeType::Windmill, 15}}) {
        SCOPED_TRACE(code);
        ShapesArray g;
        g.SetShape(3, 0, Make(type, code));
        FakeShape* refill = Cube();
        g.PlaceNewShape(0, refill);
        // The piece on row 3 bars the way down, so the refill takes row 4 although rows 0 to 2 are
        // empty.
        EXPECT_EQ(g.GetShape(4, 0), refill);
        EXPECT_EQ(g.GetPlaceStatus(0, 0), PlaceStatus::Empty);
    }
}

TEST_F(ShapesArrayTest, RefillSkipsHolesAndStaysOutOfAFullColumn) {
    grid.SetPlaceStatus(0, 7, PlaceStatus::NotAvailable);
    FakeShape* first = Cube();
    grid.PlaceNewShape(7, first);
    // The hole on row 0 is passed over, which makes row 1 the lowest cell that can take a piece.
    EXPECT_EQ(grid.GetShape(1, 7), first);

    FillColumn(2, 9);
    FakeShape* extra = Cube();
    grid.PlaceNewShape(2, extra);
    // With no free cell the piece is neither moved nor given a row; it still has the -1 it was
    // created with.
    EXPECT_TRUE(extra->moves.empty());
    EXPECT_EQ(extra->Row(), -1);
    for (int row = 0; row < 9; ++row)
        EXPECT_NE(grid.GetShape(row, 2), extra);

    // A stable object on top row: nothing in the column can be refilled.
    ShapesArray g;
    // The search would have to start at row 9, which is off the board, so the eight empty cells
    // below stay empty too.
    g.SetShape(8, 5, Make(ShapeType::Windmill, 15));
    FakeShape* blocked = Cube();
    g.PlaceNewShape(5, blocked);
    EXPECT_TRUE(blocked->moves.empty());
}

TEST_F(ShapesArrayTest, MoveShapeLeavesOverlaysBehind) {
    FakeShape* cube = Cube(3);
    grid.SetShape(4, 2, cube);
    GameObject* bubble = world.CreateObject("bubble");
    grid.PlaceBubble(4, 2, bubble);
    // The arguments are the old row and column, then the new row and column. Bubbles and cages
    // belong to the cell, so the one on (4, 2) must not travel with the cube.
    grid.MoveShape(4, 2, 1, 2);
    EXPECT_EQ(grid.GetShape(1, 2), cube);
    EXPECT_EQ(grid.GetShape(4, 2), nullptr);
    EXPECT_EQ(grid.GetPlaceStatus(4, 2), PlaceStatus::Empty);
    EXPECT_EQ(grid.GetPlaceStatus(1, 2), PlaceStatus::Occupied);
    EXPECT_EQ(grid.GetBubble(4, 2), bubble);
    EXPECT_EQ(grid.GetBubble(1, 2), nullptr);
    ASSERT_EQ(cube->moves.size(), 1u);
    EXPECT_EQ(cube->Row(), 1);
    EXPECT_EQ(cube->moves[0].type, ChangePositionType::Drop);
}

TEST_F(ShapesArrayTest, MoveShapeOntoItsOwnCellKeepsThePiece) {
    FakeShape* cube = Cube();
    grid.SetShape(3, 3, cube);
    // Source and target are one cell here, so filling the target and then clearing the source
    // would lose the piece.
    grid.MoveShape(3, 3, 3, 3);
    EXPECT_EQ(grid.GetShape(3, 3), cube);
    EXPECT_EQ(grid.GetPlaceStatus(3, 3), PlaceStatus::Occupied);
}

TEST_F(ShapesArrayTest, OverlaysTakeTheCellPositionAndKeepTheirDepth) {
    // Level 121 has an offset of (0.5, 0.43), unlike the default, so a grid that ignored the level
    // would fail. Cell (4, 4) has no shift of its own, and cell (0, 8) gives x = -2 + 4 + 0.5 =
    // 2.5 and y = -2 + 0.43 = -1.57.
    Constants::SetActiveLevelSource([] { return 121; });
    GameObject* bubble = world.CreateObject("bubble");
    bubble->SetPosition({9, 9, -4});
    grid.PlaceBubble(4, 4, bubble);
    EXPECT_NEAR(bubble->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(bubble->position().y, 0.43f, 1e-5f);
    EXPECT_EQ(bubble->position().z, -4);
    // Bubbles and cages are tracked apart, so placing one must not report the other.
    EXPECT_FALSE(grid.HasCage(4, 4));

    GameObject* cage = world.CreateObject("cage");
    cage->SetPosition({0, 0, -7});
    grid.PlaceCage(0, 8, cage);
    EXPECT_NEAR(cage->position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(cage->position().y, -1.57f, 1e-5f);
    EXPECT_EQ(cage->position().z, -7);
    EXPECT_TRUE(grid.HasCage(0, 8));
    EXPECT_EQ(grid.GetCage(0, 8), cage);
    // The source is static, so a later test that does not clear it would still see level 121.
    Constants::SetActiveLevelSource(nullptr);
}

TEST_F(ShapesArrayTest, PiecesThatAreGoneReadAsNone) {
    FakeShape* cotton = Make(ShapeType::CottonCandy, 6);
    grid.SetShape(2, 2, cotton);
    GameObject* bubble = world.CreateObject("bubble");
    grid.PlaceBubble(2, 2, bubble);
    world.Destroy(cotton->gameObject());
    world.Destroy(bubble);
    // After this step both objects are gone. Nobody tells the grid, so it has to notice by itself
    // rather than hand out a dangling pointer.
    world.Step(1.0f / 60);
    EXPECT_EQ(grid.GetShape(2, 2), nullptr);
    EXPECT_EQ(grid.GetBubble(2, 2), nullptr);
    // The list keeps the entry (a random pick can land on it) but it reads as none.
    ASSERT_EQ(grid.CottonCandies().size(), 1u);
    EXPECT_FALSE(grid.CottonCandies()[0]);
    // Moving a cell whose piece is gone changes nothing.
    grid.MoveShape(2, 2, 0, 2);
    EXPECT_EQ(grid.GetPlaceStatus(0, 2), PlaceStatus::Empty);
}

TEST_F(ShapesArrayTest, SetPlaceStatusLeavesTheReference) {
    FakeShape* cube = Cube();
    grid.SetShape(5, 5, cube);
    // Changes the status and nothing else, so GetShape() goes on returning the old piece. Code
    // that needs to know whether a cell is free must ask for the status.
    grid.SetPlaceStatus(5, 5, PlaceStatus::Empty);
    EXPECT_EQ(grid.GetShape(5, 5), cube);
    EXPECT_EQ(grid.GetPlaceStatus(5, 5), PlaceStatus::Empty);
}

TEST_F(ShapesArrayTest, CottonCandyFlag) {
    // A new grid starts with the flag down, so reading true afterwards shows that the setter took
    // effect.
    grid.SetCreateNewCottonCandy(true);
    EXPECT_TRUE(grid.CreateNewCottonCandy());
}

}  // namespace
}  // namespace bonbrio
