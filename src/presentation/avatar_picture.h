#pragma once
// The map's avatar asks for its picture when it starts: the player's profile picture when
// logged in, else the default. The social features above (FacebookController in services)
// provide it.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class AvatarPicture : public platform::ProvidedInterface<AvatarPicture> {
  public:
    virtual void ChangeAvatarTexture() = 0;

  protected:
    ~AvatarPicture() = default;
};

}  // namespace bonbrio
