#pragma once
// The player's avatar on the map: a picture in a pin that bobs above the current level. It
// shows the default picture until a profile picture is given to it.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace bonbrio {

class AvatarScript : public platform::Component {
  public:
    static constexpr const char* kDefaultPicture = "Sprites/Character/girl-avatar";
    static constexpr float kBounceHeight = 50;
    static constexpr float kBounceSeconds = 1.3f;

    platform::Ref<platform::RectTransform> rt;
    platform::Ref<platform::Image> picture;  // the picture inside the pin

    // Bobs up by kBounceHeight and back for as long as the avatar lives; a new call starts the
    // bounce afresh from where the avatar stands.
    void Animate();
    // Shows this picture in the pin (a profile picture); an empty one brings the default back.
    void SetPicture(platform::SpriteHandle sprite);

    void Start() override;

  private:
    platform::Tween bounce_;
    bool pictureGiven_ = false;
};

}  // namespace bonbrio
