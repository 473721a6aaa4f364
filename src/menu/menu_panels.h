#pragma once
// The map's small panels and what their buttons do: the settings screen with its three
// switches and the way to the support form, the support form, the rate panel offered once the
// player has come far enough, and the social-account screens (account, connected, connection
// failed). The map's screen controller owns the map and the coin store; these are the rest of
// its panels, with the handlers its buttons are bound to. Screens slide in and out as the game
// scene's do (screen_slides.h).

#include <array>
#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "services/facebook_screens.h"

namespace bonbrio {

class UISidePanel;

class MenuPanels : public platform::SingletonBehaviour<MenuPanels>, public FacebookLoginScreens {
  public:
    using platform::SingletonBehaviour<MenuPanels>::Instance;
    MenuPanels() { FacebookLoginScreens::ProvideBy<MenuPanels>(); }

    // Scene references.
    platform::Ref<platform::GameObject> settingsScreen;
    platform::Ref<platform::Image> musicButtonImage, sfxButtonImage, notifButtonImage;
    platform::SpriteHandle musicOn, musicOff, volumeOn, volumeOff, notificationOn, notificationOff;
    platform::Ref<platform::GameObject> supportScreen;
    platform::Ref<platform::InputField> supportReplyEmail, supportMessage;
    // Its child "BG" holds the star buttons "ButtonStar1" ... "ButtonStar5".
    platform::Ref<platform::GameObject> ratePanel;
    platform::SpriteHandle ratePopupStarEmpty, ratePopupStarFull;
    platform::Ref<platform::GameObject> facebookScreen;
    platform::Ref<platform::Text> facebookNameText;
    platform::Ref<platform::GameObject> facebookConnectedScreen, facebookConnectionFailedScreen;
    platform::Ref<platform::Text> facebookConnectionFailedText;
    // Switch pictures elsewhere (the side panel's) that follow the same three switches.
    std::array<std::vector<platform::Ref<platform::Image>>, 3> moreSwitchImages;
    platform::Ref<UISidePanel> sidePanel;

    static constexpr const char* kConnectionFailedText =
        "We could not connect to Facebook. Please check your connection and try again.";

    // The star rating chosen, 0 until the player taps a star.
    int rateStarNo = 0;

    // When the map scene starts: the rate panel, when it is due.
    void OfferRatePanel();
    // Shows every switch picture as the stored switches stand.
    void ShowSwitches();

    // Buttons.
    void ButtonSettings();
    void ButtonSettingsX();
    void ButtonSettingsMusic();
    void ButtonSettingsSFX();
    void ButtonSettingsNotification();
    void ButtonSettingsSupport();
    void ButtonSupportScreenX();
    void ButtonSupportScreenSendMail();
    void ButtonRate12345stars(int star);
    void ButtonRatePopupRateUs();
    void ButtonRatePopupX();
    void ButtonLeaderboard() {}
    void ButtonFacebookLogin();
    void ButtonFacebookLogOut();
    void ButtonFacebookScreenX();
    void ButtonFacebookInvite();
    void ButtonFacebookConnectedScreenContinue();
    void ButtonFacebookConnectionFailedScreenX();

    // Called whenever the login state may have changed; with showConnectedScreen the result of
    // a login shows (connected, or connection failed). The side panel follows either way.
    void CheckFacebookLoggedIn(bool showConnectedScreen) override;

    bool SettingsScreenShowing() const { return Showing(settingsScreen); }
    // The back key: closes the top-most of these screens as its close button does; false when
    // none shows.
    bool CloseTopScreen();
    // Names of the screens showing, in a fixed order: "SettingsScreen", "SupportScreen",
    // "RatePanel", "FacebookScreen", "FacebookConnectedScreen",
    // "FacebookConnectionFailedScreen".
    std::vector<std::string> ShownScreens() const;

  private:
    static bool Showing(const platform::Ref<platform::GameObject>& screen);
    static void Open(const platform::Ref<platform::GameObject>& screen);
    static void Close(const platform::Ref<platform::GameObject>& screen);
    platform::Routine _LogOutAndClose();
};

}  // namespace bonbrio
