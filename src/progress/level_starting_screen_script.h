#pragma once
// The level intro card that slides across the screen when a level starts, showing the level's
// goals, and goes by itself. Its moves are two clips of its animation player, "in" and "out"
// (the scene's), not tweens: a card passing over the board does not keep the board from being
// settled, and it lets every tap through.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace bonbrio {

class LevelStartingScreenScript : public platform::Component {
  public:
    static constexpr const char* kInClip = "in";
    static constexpr const char* kOutClip = "out";
    // From the start of the slide in to the start of the slide out, and the slide out.
    static constexpr float kShowSeconds = 1.6f;
    static constexpr float kOutSeconds = 0.6f;

    void Start() override;

  private:
    platform::Routine _Show();
};

}  // namespace bonbrio
