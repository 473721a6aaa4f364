#pragma once
// How a piece reports to the goals, which live above the pieces (RequirementsController in
// goals): whether its code still counts for a goal, and its collection when it goes.

#include "board/ishape.h"
#include "platform/core/provided_interface.h"

namespace bonbrio {

class GoalTracker : public platform::ProvidedInterface<GoalTracker> {
  public:
    // The piece's code is a goal that still needs pieces.
    virtual bool IsShapeRequired(const IShape* piece) const = 0;
    // Starts the piece's flight to its goal icon; the count drops when it arrives.
    virtual void CheckRequirements(IShape* piece, float waitTime) = 0;

  protected:
    ~GoalTracker() = default;
};

}  // namespace bonbrio
