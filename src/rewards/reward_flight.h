#pragma once
// The flight of a collected reward: a copy of its picture leaves the screen's picture (which
// the caller hides) and flies to the map's coin button along a curve bowed out to one side and
// up, off screen. The copy lies on the scene canvas, over every screen; the caller removes it
// when the flight is over.

#include "platform/core/game_object.h"

namespace bonbrio {

inline constexpr float RewardFlightSeconds() {
    return 1.0f;
}

// With `doubleMark`, the copy shows its child "x2Text" instead of its child "Image". Null when
// the world has no scene canvas.
platform::GameObject* FlyToCoinButton(platform::GameObject* picture, platform::GameObject* target,
                                      bool doubleMark);

}  // namespace bonbrio
