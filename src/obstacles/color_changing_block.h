#pragma once
// A cube that takes a new colour, drawn from the level's list, after every move that was not a
// miss. Its kind is its current colour, so it groups and clears like a cube of that colour.

#include "board/basic_shape.h"
#include "platform/anim/animation_player.h"

namespace bonbrio {

class ColorChangingBlock : public BasicShape {
  public:
    // Set by the template: a shine with an animation named "animation".
    platform::Ref<platform::AnimationPlayer> shineSkeletonAnimation;

    // The new colour may be the old one. The picture follows at the next group search.
    void ChangeColor();
};

}  // namespace bonbrio
