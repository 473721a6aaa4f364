#pragma once
// What the pieces, obstacles, boosters and goals ask of the play loop, which lives above them
// (GameManager in blast): the grid it owns, the shared delays that let falling pieces wait for
// animations, the destroy wave of the current tap, new pieces, the fall and refill after a hit,
// the toys waiting to leave, and the win once the goals are met.

#include <string>
#include <vector>

#include "board/shapes_array.h"
#include "board/types.h"
#include "platform/core/game_object.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/provided_interface.h"

namespace bonbrio {

class PlayLoop : public platform::ProvidedInterface<PlayLoop> {
  public:
    // The board grid; it exists from the game scene's start on.
    virtual ShapesArray& Shapes() = 0;
    virtual bool HasShapes() const = 0;

    virtual bonbrio::GameState GameState() const = 0;
    virtual float ChangePositionDelay() const = 0;
    virtual void SetChangePositionDelay(float d) = 0;
    virtual const std::string& DestroyWaveID() const = 0;
    virtual void SetHitPosition(platform::Vec2 p) = 0;
    virtual void SetInstantiateNewToy(bool v) = 0;
    // Toys waiting to leave the board; entries of toys that are gone read null.
    virtual std::vector<platform::Ref<platform::GameObject>>& ObjectsCheckingForToy() = 0;

    // A piece of the code on the cell, entered into the grid; nothing for a code without
    // template.
    virtual void CreateShape(int row, int col, int type) = 0;
    // Fall, refill, 25 * n * n points for the n cells of list, and a new group search.
    virtual void ReArrangeBoard(CellList list, bool isDecreaseMoves, float decreaseWaitTime) = 0;
    virtual void LevelSuccess() = 0;

  protected:
    ~PlayLoop() = default;
};

}  // namespace bonbrio
