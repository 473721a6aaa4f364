#pragma once
// The lessons' two pointers: the hand that taps again and again while it is shown, and the arrow
// that bobs up and down at the goals.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace bonbrio {

// On the hand: each time it is shown, plays its "animation" once on track 0 every 1.5 s, from
// the beginning.
class TutorialHandScript : public platform::Component {
  public:
    static constexpr float kTapPeriod = 1.5f;
    void OnEnable() override;

  private:
    platform::Routine _Tap();
};

// On the arrow: from its first start, rises 50 canvas units over 0.5 s and comes back, for as
// long as it exists.
class TutorialArrowMovement : public platform::Component {
  public:
    static constexpr float kRise = 50;
    static constexpr float kSeconds = 0.5f;
    void Start() override;
    void Update() override;

  private:
    platform::Vec2 base_{};
    double started_ = 0;
};

}  // namespace bonbrio
