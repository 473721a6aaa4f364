#pragma once
// The map's social-account screens, which live above the services (menu): they show the login
// state whenever it may have changed. The map's screen (UIMainMenu) and its side panel
// (UISidePanel) each provide one.

#include "platform/core/provided_interface.h"

namespace bonbrio {

// UIMainMenu: with showConnectedScreen, the connected screen when logged in, else the
// connection-failed screen; without it, nothing.
class FacebookLoginScreens : public platform::ProvidedInterface<FacebookLoginScreens> {
  public:
    virtual void CheckFacebookLoggedIn(bool showConnectedScreen) = 0;

  protected:
    ~FacebookLoginScreens() = default;
};

// UISidePanel: the account button's words, the logged-in page, and the same result screens.
class FacebookSidePanel : public platform::ProvidedInterface<FacebookSidePanel> {
  public:
    virtual void CheckFacebookLoggedIn(bool showConnectedScreen) = 0;

  protected:
    ~FacebookSidePanel() = default;
};

}  // namespace bonbrio
