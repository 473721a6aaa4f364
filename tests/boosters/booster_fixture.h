#pragma once
// Boards and probes for the booster tests: a full board that neither groups by accident nor
// shuffles under a test, firings' cells as sets, and a watch that tells when each piece of the
// board began to burst and when it was gone, in seconds after the firing.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/shapes_array.h"
#include "boosters/booster.h"
#include "boosters/booster_controller.h"
#include "platform/core/life.h"
#include "platform/render/sprite_renderer.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// NoGroups with one purple pair in the top right corner, (8, 7) and (8, 8): the board has a
// group, so it never shuffles, and no yellow cube: every yellow cube is the test's own.
BoardLayout Quiet();

Cells AsSet(const CellList& list);
Cells RowCells(int row);
Cells ColumnCells(int column);
// The square of cells up to `reach` away from the centre, clipped to the board.
Cells Square(int row, int column, int reach);
Cells AllCells();
Cells operator+(Cells a, const Cells& b);
Cells operator-(Cells a, const Cells& b);

BoosterController& Boosters();
Booster* BoosterAt(const GameFixture& game, int row, int column);
// Objects of the scene with this name (effects are named after their templates).
int CountObjects(GameFixture& game, const std::string& name);

// Watches every piece and cage that is on the board when it is made.
class DeathWatch {
  public:
    // Times count from now, or from `start` (a tap's frame).
    explicit DeathWatch(GameFixture& game);
    void SetStart(double start) { start_ = start; }

    // Steps the clock one frame at a time for `seconds`.
    void Run(double seconds);

    // When the piece that stood on the cell began to burst (its picture went transparent or
    // began to fade), when its object was gone, and when the cell's cage was gone.
    std::optional<double> Burst(int row, int column) const;
    std::optional<double> Gone(int row, int column) const;
    std::optional<double> CageGone(int row, int column) const;

  private:
    struct Watched {
        platform::Ref<platform::GameObject> object;
        platform::Ref<platform::SpriteRenderer> sprite;
        float alpha = 1;
        std::optional<double> burst, gone;
    };
    void Look();

    GameFixture& game_;
    double start_;
    std::vector<std::vector<Watched>> pieces_, cages_;
};

// A routine due `expected` seconds after the watch's start acts in the first frame at or after
// that moment; a second wait in a row may add one more frame.
::testing::AssertionResult At(std::optional<double> actual, double expected);

}  // namespace bonbrio::testing
