#pragma once
// The board's store: per cell whether it exists and holds a piece, the piece, and the bubble
// and cage overlays; the cotton candies and colour-changing cubes that act between moves; and
// whether cotton candy grows after the current tap. Cells are (row, column), row 0 at the
// bottom. The grid holds references only: pieces and overlays destroy themselves, and a
// reference to one that is gone reads null.
//
// What a hit on a cell does, and what the obstacles do between moves, are the obstacle rules
// (obstacles/obstacle_rules.h) over this store.
//
// Every accessor tolerates cells off the board: reads give nothing (NotAvailable, no piece,
// no cage) and writes are ignored, so callers can probe neighbours freely.

#include <array>
#include <vector>

#include "board/constants.h"
#include "board/ishape.h"
#include "board/shape_ref.h"
#include "board/types.h"
#include "platform/core/game_object.h"
#include "platform/core/life.h"
#include "platform/core/random.h"

namespace bonbrio {

// Cells a blast, booster or strike acted on: x = row, y = column, whole numbers.
using CellList = std::vector<platform::Vec2>;

// A cell list entry: x = row, y = column.
inline platform::Vec2 Cell(int row, int column) {
    return {static_cast<float>(row), static_cast<float>(column)};
}

class ShapesArray {
  public:
    // Every cell Empty, no pieces, overlays or cages; the loader marks the holes.
    ShapesArray();

    IShape* GetShape(int row, int column) const;
    // Puts the piece on the cell (Occupied) and tells it its cell; does not move it on screen.
    // Cotton candy and colour-changing cubes are listed; a booster is lifted to z -6 so that
    // it lies over the blocks.
    void SetShape(int row, int column, IShape* shape);
    // Takes a plain colour cube off the board for a shuffle and empties its cell; anything
    // else (no piece, a caged piece, a code outside 0-5) stays and gives nothing.
    IShape* GetShape4Shuffle(int row, int column);

    PlaceStatus GetPlaceStatus(int row, int column) const;
    // Only the status: a cell emptied under a dying piece keeps the reference.
    void SetPlaceStatus(int row, int column, PlaceStatus status);
    bool HasCage(int row, int column) const;
    // The cell counts as uncaged at once; the cage's object goes by itself and GetCage reads
    // it until then.
    void ClearCage(int row, int column);

    // Moves the piece to the new cell and starts its fall there; overlays stay put.
    void MoveShape(int row, int column, int newRow, int newColumn);
    // Gives a refill piece the lowest Empty cell of the column with no stable object above
    // it, and starts its fall. With no such cell the piece is left unplaced.
    void PlaceNewShape(int column, IShape* shape);
    // Overlays go to the cell's board position, keeping their own depth.
    void PlaceBubble(int row, int column, platform::GameObject* bubble);
    void PlaceCage(int row, int column, platform::GameObject* cage);

    bool CreateNewCottonCandy() const { return createNewCottonCandy; }
    void SetCreateNewCottonCandy(bool value) { createNewCottonCandy = value; }

    // A stable object never falls and nothing falls past it: a cotton candy, a windmill or
    // any caged piece.
    bool IsStableObject(int row, int column) const;
    // True when an Occupied cell above `row` in the column holds a stable object.
    bool UpperRowsHasStableObjects(int row, int column) const;

    platform::GameObject* GetBubble(int row, int column) const;
    platform::GameObject* GetCage(int row, int column) const;
    // Entries stay when their piece is gone (they read null); skip those.
    const std::vector<ShapeRef>& CottonCandies() const { return cottonCandies; }
    const std::vector<ShapeRef>& ColorChangingBlocks() const { return colorChangingBlocks; }
    // Takes the piece, and every entry whose piece is gone, off the cotton candy list.
    void RemoveCottonCandy(const IShape* piece);

    // Every cell index (row * 9 + column) once, in an order drawn from `random`: searches for
    // a cell that qualifies try each cell once and end when none does.
    static std::array<int, Constants::Rows * Constants::Columns> RandomCellOrder(
        platform::Random& random);

    static bool IsOnBoard(int row, int column) {
        return row >= 0 && row < Rows && column >= 0 && column < Columns;
    }

  private:
    static constexpr int Rows = Constants::Rows;
    static constexpr int Columns = Constants::Columns;
    template <class T>
    using Grid = std::array<std::array<T, Columns>, Rows>;  // [row][column]

    Grid<PlaceStatus> status{};
    Grid<ShapeRef> shapes{};
    Grid<platform::Ref<platform::GameObject>> bubbles{};
    Grid<platform::Ref<platform::GameObject>> cages{};
    Grid<bool> hasCage{};
    std::vector<ShapeRef> cottonCandies;
    std::vector<ShapeRef> colorChangingBlocks;
    bool createNewCottonCandy = false;
};

}  // namespace bonbrio
