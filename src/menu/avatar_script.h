#pragma once
// The player's avatar on the map: a picture in a pin that bobs above the current level. The
// social controller chooses the picture.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace bonbrio {

class AvatarScript : public platform::Component {
  public:
    static constexpr const char* kDefaultPicture = "Sprites/Character/girl-avatar";
    static constexpr float kBounceHeight = 50;
    static constexpr float kBounceSeconds = 1.3f;

    platform::Ref<platform::RectTransform> rt;

    // Bobs up by kBounceHeight and back for as long as the avatar lives; a new call starts the
    // bounce afresh from where the avatar stands.
    void Animate();

  private:
    platform::Tween bounce_;
};

}  // namespace bonbrio
