#pragma once
// A board piece as every other part of the game handles it: cube, booster, obstacle, toy or
// cage. The implementation is a component on the piece's scene object; the grid and the
// controllers only hold references to it (the piece destroys itself).

#include "board/types.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace bonbrio {

class IShape {
  public:
    virtual ~IShape() = default;

    virtual int Column() const = 0;
    virtual void SetColumn(int column) = 0;
    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual ShapeType Type() const = 0;
    // The catalogue code; colour-changing cubes change it as they change colour.
    virtual int GeneralTypeCode() const = 0;
    virtual bool IsBooster() const = 0;
    virtual void SetIsBooster(bool isBooster) = 0;
    // Takes the new cell at once and travels there over the following frames.
    virtual void ChangePosition(int newRow, int newCol, ChangePositionType changeType) = 0;
    // Sends a toy out when it stands at the bottom of its column.
    virtual void CheckForToy() = 0;
    // Starts the piece's death; its object is gone once the delays have passed.
    virtual void Destroy(float preBurstDelay, float postBurstDelay, bool isCreatingBooster) = 0;
    virtual bool IsDying() const = 0;
    // The piece leaves without counting for a goal.
    virtual void DontCheckRequirementWhenDestroy() = 0;

    // The piece's scene object, and the component behind this interface (whose life a
    // reference watches, so nobody holds a piece that is gone).
    virtual platform::GameObject* GetGameObject() const = 0;
    virtual platform::Component* AsComponent() = 0;
};

}  // namespace bonbrio
