#pragma once
// The map's social-account screens, which live above the services (menu): they show the login
// state whenever it may have changed. The map's panels (MenuPanels) provide them, side panel
// included.

#include "platform/core/provided_interface.h"

namespace bonbrio {

// With showConnectedScreen, the connected screen when logged in, else the
// connection-failed screen; without it, nothing.
class FacebookLoginScreens : public platform::ProvidedInterface<FacebookLoginScreens> {
  public:
    virtual void CheckFacebookLoggedIn(bool showConnectedScreen) = 0;

  protected:
    ~FacebookLoginScreens() = default;
};

}  // namespace bonbrio
