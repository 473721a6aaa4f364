#pragma once
// A candy in a wrapper: the first hit unwraps it, the second breaks it. A tapped group beside
// it counts once, however many of its cubes touch the candy.

#include <string>

#include "board/basic_shape.h"
#include "platform/core/game_object.h"

namespace bonbrio {

class WrappedCandy : public BasicShape {
  public:
    // Set by the template: the wrapper, shown at the start, and the bare candy, hidden.
    platform::Ref<platform::GameObject> wrap;
    platform::Ref<platform::GameObject> candy;
    std::string lastDestroyWaveID;

    virtual void HitWrappedCandy(bool directHit, float preBurstDelay, float postBurstDelay);

    bool IsWrapped() const { return wrap && wrap->activeSelf(); }
};

}  // namespace bonbrio
