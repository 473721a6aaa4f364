/*
 * Keeps the terms screen up until a stored flag is true: Awake reads the flag, ButtonAccept writes
 * it, and both hide the object. The two page buttons differ only in their address and share
 * OpenPage, which checks it before handing it to the system.
 */
#include "presentation/terms_screen_script.h"

#include "board/game_sounds.h"
#include "platform/core/device.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace bonbrio {

bool TermsScreenScript::IsAccepted() {
    return platform::Prefs().GetBool(kTermsPrivacyAcceptedKey, false);
}

void TermsScreenScript::Awake() {
    if (IsAccepted())
        gameObject()->SetActive(false);
}

void TermsScreenScript::ButtonTerms() {
    PlaySound(GameSounds::buttonClick, 0);
    OpenPage(termsUrl);
}

void TermsScreenScript::ButtonPrivacy() {
    PlaySound(GameSounds::buttonClick, 0);
    OpenPage(privacyUrl);
}

void TermsScreenScript::ButtonAccept() {
    PlaySound(GameSounds::buttonClick, 0);
    platform::Prefs().SetBool(kTermsPrivacyAcceptedKey, true);
    gameObject()->SetActive(false);
}

void TermsScreenScript::OpenPage(const std::string& url) {
    // The pages are web pages: nothing else (a mail or store link, a file) is handed on.
    if (url.rfind("https://", 0) != 0) {
        platform::Log("Terms screen: not a web page address, not opened: " +
                      platform::OneLine(url));
        return;
    }
    if (!platform::OpenUrl(url))
        platform::Log("Terms screen: could not open " + platform::OneLine(url));
}

}  // namespace bonbrio
