#pragma once
// The one-time acceptance of the terms of use and the privacy policy, over the map. The screen
// hides for good once the player has accepted; the two pages open in the system's browser.

#include <string>

#include "platform/core/component.h"

namespace bonbrio {

// Stored as a boolean, false until the player accepts.
inline constexpr const char* kTermsPrivacyAcceptedKey = "terms_privacy_accepted";

class TermsScreenScript : public platform::Component {
  public:
    // The published pages (settings of the build). Only https addresses are opened.
    std::string termsUrl;
    std::string privacyUrl;

    // Checked as the screen wakes rather than on its first frame, so a screen already accepted
    // is never drawn, not even for the frame its scene appears in.
    void Awake() override;

    void ButtonTerms();
    void ButtonPrivacy();
    void ButtonAccept();

    static bool IsAccepted();

  private:
    static void OpenPage(const std::string& url);
};

}  // namespace bonbrio
