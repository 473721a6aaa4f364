#pragma once
// The panel that slides in from the right edge of the map with one of its pages, over a close
// area that dims the map and closes the panel when tapped. Its social page shows the account
// button ("Connect" or "Log Out"), the player's friends corner when logged in, the girl when
// not, and the daily-reminder switch below whichever shows.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio {

class UISidePanel : public platform::Component {
  public:
    // Scene references. The panel is this component's own rectangle.
    std::vector<platform::Ref<platform::GameObject>> panels;  // its pages, one shown at a time
    platform::Ref<platform::Image> closeButtonRT;  // the full-screen close area behind it
    platform::Ref<platform::Text> facebookButtonText;
    platform::Ref<platform::GameObject> facebookLoggedInPanel;
    platform::Ref<platform::Text> facebookNameText;
    platform::Ref<platform::RectTransform> notificationToggleRT;
    platform::Ref<platform::GameObject> girlImageObject;
    // Closed when the player tries the login again.
    platform::Ref<platform::GameObject> facebookConnectionFailedScreen;
    float openCloseAnimTime = 0.3f;

    // Where the panel stands while open (its anchored x), and the close area's dimming then.
    static constexpr float kOpenX = -3;
    static constexpr float kCloseAreaAlpha = 0.5f;
    // The daily-reminder switch, below the friends corner or below the girl.
    static constexpr float kToggleYLoggedIn = -580;
    static constexpr float kToggleYLoggedOut = -200;

    // Opens the panel on page panelNo; the page already showing closes it instead. Once closed,
    // no page shows.
    void OpenPanel(int panelNo);
    void ClosePanel();
    // Logs out when logged in, else logs in.
    void ButtonFacebookLogin();
    // The button's label, the friends corner or the girl, and the switch follow the login; the
    // login's result screens are MenuPanels'.
    void CheckFacebookLoggedIn();

    bool PanelOpen() const { return panelOpen; }
    // Whether this frame's back key is (or was) the panel's to close, whichever of the map's
    // back handlers runs first.
    bool TookBackKeyThisFrame() const;
    // The page showing, -1 for none.
    int ShownPage() const;
    float PanelStartXPos() const { return panelStartXPos; }

    void Start() override;
    // The back key closes the open panel.
    void Update() override;

  private:
    void SetCloseArea(float alpha, bool takesPointer);

    platform::RectTransform* rectTrans = nullptr;
    float panelStartXPos = 0;
    bool panelOpen = false;
    std::int64_t backClosedFrame_ = -1;
};

}  // namespace bonbrio
