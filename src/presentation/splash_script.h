#pragma once
// The first scene's driver: makes room for the map's many tweens, fills the loading bar over the
// wait and hands over to the map.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"

namespace platform {
class Image;
}

namespace bonbrio {

class SplashScript : public platform::Component {
  public:
    static constexpr float kWaitSeconds = 1;
    // The map starts hundreds of tweens at once (buttons, decorations, the avatar).
    static constexpr int kTweenCapacity = 800;
    static constexpr const char* kNextScene = "MainMenu";

    // A horizontally filled picture that grows from empty to full over the wait (optional).
    platform::Ref<platform::Image> loadingBarFill;

    void Start() override;

  private:
    platform::Routine _LoadMainMenu();
};

}  // namespace bonbrio
