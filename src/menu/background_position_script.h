#pragma once
// The map's backdrop follows the player's progress: it slides down in step with the level, so
// later levels stand before later scenery.

#include "platform/core/component.h"

namespace bonbrio {

class BackgroundPositionScript : public platform::Component {
  public:
    // The backdrop's y for a level: 0 and 1 stand near the bottom, 160 near the top.
    static float PositionFor(int level);
    void Start() override;
};

}  // namespace bonbrio
