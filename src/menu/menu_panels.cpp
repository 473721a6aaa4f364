/*
 * Handles the buttons of the map's small panels: a handler changes the stored settings or calls
 * the mail, store or social service, then opens or closes screens. The stored settings are the one
 * source for the switch pictures, which are redrawn from them after a change. Login results come
 * back through CheckFacebookLoggedIn, which picks the screen to show and passes the news to the
 * side panel. The back key goes through the same close handlers as the buttons, so their side
 * effects happen either way.
 */
#include "menu/menu_panels.h"

#include "board/game_sounds.h"
#include "menu/menu_services.h"
#include "menu/screen_slides.h"
#include "menu/ui_side_panel.h"
#include "platform/core/world.h"
#include "progress/user_settings.h"
#include "scenes/kit/panels.h"
#include "services/firebase_controller.h"
#include "services/local_notification_controller.h"

namespace bonbrio {

using platform::GameObject;
using platform::Ref;
using platform::Routine;

namespace {

// The first-rating level until the remote values say otherwise.
constexpr int kDefaultFirstRatingLevel = 6;
// How long the account screen stays after a logout before it closes.
constexpr float kLogOutSeconds = 1;

void SetSprite(const Ref<platform::Image>& image, const platform::SpriteHandle& sprite) {
    if (image)
        image->sprite = sprite;
}

}  // namespace

bool MenuPanels::Showing(const Ref<GameObject>& screen) {
    return ScreenShowing(screen.get());
}

void MenuPanels::Open(const Ref<GameObject>& screen) {
    OpenScreen(screen.get());
}

void MenuPanels::Close(const Ref<GameObject>& screen) {
    CloseScreen(screen.get());
}

void MenuPanels::OfferRatePanel() {
    const UserSettings* settings = UserSettings::Instance(world());
    if (!settings || !settings->IsShowRatePanel())
        return;
    const FirebaseController* remote = FirebaseController::Instance(world());
    // With the default of 6, a player at level 5 sees no offer and one at level 6 does.
    const int first = remote ? remote->GetFirstRatingLevel() : kDefaultFirstRatingLevel;
    if (settings->GetActiveLevel() >= first)
        Open(ratePanel);
}

void MenuPanels::ShowSwitches() {
    const UserSettings* settings = UserSettings::Instance(world());
    if (!settings)
        return;
    const bool on[3] = {settings->IsMusicOn(), settings->IsSFXOn(), settings->IsNotificationOn()};
    // Each row holds the off picture first, so the switch state serves as the index: off is 0, on
    // is 1. Rows, states and images share the order music, effects, notifications, and
    // moreSwitchImages must be filled in that order too.
    const platform::SpriteHandle* pictures[3][2] = {
        {&musicOff, &musicOn}, {&volumeOff, &volumeOn}, {&notificationOff, &notificationOn}};
    const Ref<platform::Image>* images[3] = {&musicButtonImage, &sfxButtonImage, &notifButtonImage};
    for (int i = 0; i < 3; ++i) {
        const platform::SpriteHandle& sprite = *pictures[i][on[i] ? 1 : 0];
        SetSprite(*images[i], sprite);
        for (const Ref<platform::Image>& more : moreSwitchImages[i])
            SetSprite(more, sprite);
    }
}

void MenuPanels::ButtonSettings() {
    // Refreshed before opening, so the screen never slides in with outdated switches.
    ShowSwitches();
    Open(settingsScreen);
    PlaySound(GameSounds::buttonClick, 0);
}

void MenuPanels::ButtonSettingsX() {
    Close(settingsScreen);
    PlaySound(GameSounds::closePopup, 0);
}

void MenuPanels::ButtonSettingsMusic() {
    if (UserSettings* settings = UserSettings::Instance(world()))
        settings->SetMusicOnOff(!settings->IsMusicOn());
    // Reads the stored value back instead of assuming the flip worked; without settings nothing
    // changes.
    ShowSwitches();
    PlaySound(GameSounds::buttonClick, 0);
}

void MenuPanels::ButtonSettingsSFX() {
    if (UserSettings* settings = UserSettings::Instance(world()))
        settings->SetSFXOnOff(!settings->IsSFXOn());
    ShowSwitches();
    PlaySound(GameSounds::buttonClick, 0);
}

void MenuPanels::ButtonSettingsNotification() {
    // A player who turns notifications off gets none from now on, not only from the next
    // launch; turned on again, the two are scheduled afresh as at a launch.
    if (UserSettings* settings = UserSettings::Instance(world())) {
        // The new state is stored before the notifications are scheduled or cancelled.
        const bool on = !settings->IsNotificationOn();
        settings->SetNotificationOnOff(on);
        if (auto* notes = LocalNotificationController::Instance(world())) {
            if (on)
                notes->ResetNotifications();
            else
                notes->CancelAllNotifications();
        }
    }
    ShowSwitches();
    PlaySound(GameSounds::buttonClick, 0);
}

void MenuPanels::ButtonSettingsSupport() {
    Open(supportScreen);
    Close(settingsScreen);
    PlaySound(GameSounds::buttonClick, 0);
}

void MenuPanels::ButtonSupportScreenX() {
    // Both fields give up input before the form closes, so typing doesn't go on into a hidden
    // screen.
    if (supportReplyEmail)
        supportReplyEmail->DeactivateInputField();
    if (supportMessage)
        supportMessage->DeactivateInputField();
    Close(supportScreen);
    PlaySound(GameSounds::closePopup, 0);
}

// A missing field is sent as empty text. The form stays open afterwards; closing it is left to its
// own button or the back key.
void MenuPanels::ButtonSupportScreenSendMail() {
    MenuMail().SendSupportMail(supportReplyEmail ? supportReplyEmail->text() : std::string(),
                               supportMessage ? supportMessage->text() : std::string());
}

void MenuPanels::ButtonRate12345stars(int star) {
    GameObject* bg = ratePanel ? ratePanel->Find(kit::kPanelName) : nullptr;
    // Fills the stars up to the chosen one: for 3, stars 1 to 3 are full and 4 and 5 empty.
    // Buttons that are missing are skipped, and the rating is kept all the same.
    for (int i = 1; i <= 5; ++i) {
        GameObject* button = bg ? bg->Find("ButtonStar" + std::to_string(i)) : nullptr;
        if (auto* image = button ? button->GetComponent<platform::Image>() : nullptr)
            image->sprite = i <= star ? ratePopupStarFull : ratePopupStarEmpty;
    }
    rateStarNo = star;
}

void MenuPanels::ButtonRatePopupRateUs() {
    // Ratings of 4 and 5 lead to the store, 1 to 3 to the mail app. With 0, no star chosen,
    // neither opens, but the panel still closes and isn't offered again.
    if (rateStarNo >= 4)
        OpenStoreListing();
    else if (rateStarNo >= 1)
        MenuMail().OpenMailApp();
    ButtonRatePopupX();
}

void MenuPanels::ButtonRatePopupX() {
    // Every way of closing the panel passes here, the back key included, so closing it without
    // rating also ends the offers.
    if (UserSettings* settings = UserSettings::Instance(world()))
        settings->DontShowRatePanelAgain();
    Close(ratePanel);
    PlaySound(GameSounds::closePopup, 0);
}

void MenuPanels::ButtonFacebookLogin() {
    // Closed first, so the same handler can serve as a retry from the failure screen.
    Close(facebookConnectionFailedScreen);
    // A logged-in player gets the account screen with the stored name; otherwise a login starts,
    // and its result is shown by CheckFacebookLoggedIn.
    MenuSocial& social = SocialAccount();
    if (social.IsLoggedIn()) {
        if (facebookNameText)
            if (const UserSettings* settings = UserSettings::Instance(world()))
                facebookNameText->text = settings->GetFacebookName();
        Open(facebookScreen);
    } else {
        social.Login();
    }
}

void MenuPanels::ButtonFacebookLogOut() {
    SocialAccount().LogOut();
    PlaySound(GameSounds::buttonClick, 0);
    StartRoutine(_LogOutAndClose());
}

Routine MenuPanels::_LogOutAndClose() {
    // The logout itself has already been requested; only the closing and the return to the default
    // picture wait.
    co_await platform::Seconds(kLogOutSeconds);
    Close(facebookScreen);
    SocialAccount().SetDefaultAvatarTexture();
}

void MenuPanels::ButtonFacebookScreenX() {
    Close(facebookScreen);
    PlaySound(GameSounds::closePopup, 0);
}

void MenuPanels::ButtonFacebookInvite() {
    SocialAccount().FacebookInvite();
}

void MenuPanels::ButtonFacebookConnectedScreenContinue() {
    Close(facebookConnectedScreen);
}

void MenuPanels::ButtonFacebookConnectionFailedScreenX() {
    Close(facebookConnectionFailedScreen);
}

void MenuPanels::CheckFacebookLoggedIn(bool showConnectedScreen) {
    const MenuSocial& social = SocialAccount();
    // When false, no result screen opens and only the side panel is brought up to date.
    if (showConnectedScreen) {
        if (social.IsLoggedIn()) {
            Open(facebookConnectedScreen);
        } else {
            if (facebookConnectionFailedText) {
                // A reason given by the social service takes precedence; an empty one falls back
                // to the general connection text. The text is set before the screen opens.
                const std::string reason = social.UnavailableReason();
                facebookConnectionFailedText->text =
                    reason.empty() ? std::string(kConnectionFailedText) : reason;
            }
            Open(facebookConnectionFailedScreen);
        }
    }
    // The side panel's button and pages follow the new state; the result shows once.
    if (sidePanel)
        sidePanel->CheckFacebookLoggedIn();
}

// Closes one screen per call. With the support form showing over the settings, the first call
// closes the form and the next the settings.
bool MenuPanels::CloseTopScreen() {
    // The screens that open over others first.
    if (Showing(facebookConnectionFailedScreen)) {
        ButtonFacebookConnectionFailedScreenX();
    } else if (Showing(facebookConnectedScreen)) {
        ButtonFacebookConnectedScreenContinue();
    } else if (Showing(facebookScreen)) {
        ButtonFacebookScreenX();
    } else if (Showing(supportScreen)) {
        ButtonSupportScreenX();
    } else if (Showing(ratePanel)) {
        ButtonRatePopupX();
    } else if (Showing(settingsScreen)) {
        ButtonSettingsX();
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> MenuPanels::ShownScreens() const {
    // Holds pointers to the members, so no references are copied, and the order of this table is
    // the order of the result. The list is empty when nothing shows.
    const std::pair<const char*, const Ref<GameObject>*> screens[] = {
        {"SettingsScreen", &settingsScreen},
        {"SupportScreen", &supportScreen},
        {"RatePanel", &ratePanel},
        {"FacebookScreen", &facebookScreen},
        {"FacebookConnectedScreen", &facebookConnectedScreen},
        {"FacebookConnectionFailedScreen", &facebookConnectionFailedScreen}};
    std::vector<std::string> shown;
    for (const auto& [name, screen] : screens)
        if (Showing(*screen))
            shown.emplace_back(name);
    return shown;
}

}  // namespace bonbrio
