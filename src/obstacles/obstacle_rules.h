#pragma once
// What a hit on a cell of the grid really does, and what the obstacles do between moves. Every
// attempt to remove a piece goes through DestroyShape, which breaks a cage first, pops a bubble
// and leaves toys and windmills alone; the piece's death starts after preBurstDelay and ends
// postBurstDelay later. The rules keep no state: the grid holds it, so a set of rules can be
// made wherever a grid is at hand.

#include "board/shapes_array.h"
#include "board/types.h"

namespace bonbrio {

class ObstacleRules {
  public:
    explicit ObstacleRules(ShapesArray& grid) : grid(grid) {}

    void DestroyShape(int row, int column, float preBurstDelay, float postBurstDelay,
                      bool isCreatingBooster);
    // Breaks the cell's cage; true when the cell was caged (the hit is used up).
    bool CheckForCage(int row, int column, float preBurstDelay, float postBurstDelay);
    void CheckForBubble(int row, int column, float preBurstDelay, float postBurstDelay);
    // The strikes of one blasted cube of colour st on its four side neighbours; the cells whose
    // piece the strike destroyed, in the order up, down, right, left.
    CellList DestroyElementsAround(int row, int column, ShapeType st, float preBurstDelay,
                                   float postBurstDelay);
    // One strike; true when it destroyed the piece there.
    bool CheckForElements(int row, int column, ShapeType st, float preBurstDelay,
                          float postBurstDelay);
    // Between moves: cotton candy spreads onto one neighbouring cube (while the grid's growth
    // flag is set) and colour-changing cubes take a new colour.
    void GrowCottonCandy();
    void ColorChangingBlocksChangeColor();

  private:
    ShapesArray& grid;
};

}  // namespace bonbrio
