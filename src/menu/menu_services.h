#pragma once
// What the menu's panels ask of the outside: the social account (login, logout, invitations,
// the avatar) and the support mail. Each world has one of each; by default the account is the
// map's FacebookController (the engine's social service straight when the scene has none, saying
// plainly when the build has no service at all) and the mail is SendMail's. Tests set their own
// mail.

#include <memory>
#include <string>

namespace bonbrio {

class MenuSocial {
  public:
    virtual ~MenuSocial() = default;
    virtual bool IsLoggedIn() const = 0;
    // The answer comes back through MenuPanels::CheckFacebookLoggedIn(true) on a later or the
    // same frame; a login the player cancelled gives no answer.
    virtual void Login() = 0;
    // Tells MenuPanels::CheckFacebookLoggedIn(false) once logged out.
    virtual void LogOut() = 0;
    virtual void FacebookInvite() = 0;
    // The map's avatar goes back to the girl.
    virtual void SetDefaultAvatarTexture() = 0;
    // Why no login can succeed in this build, for the connection-failed screen; empty when one
    // may.
    virtual std::string UnavailableReason() const = 0;
};

class SupportMail {
  public:
    virtual ~SupportMail() = default;
    // The support mail with the player's reply address and message.
    virtual void SendSupportMail(const std::string& email, const std::string& message) = 0;
    // The feedback mail of a low rating.
    virtual void OpenMailApp() = 0;
};

// The current world's.
MenuSocial& SocialAccount();
SupportMail& MenuMail();
// Replaces the current world's mail (null brings the default back).
void SetMenuMail(std::unique_ptr<SupportMail> mail);

// Opens the game's page in the store app; false when the link could not be opened.
bool OpenStoreListing();

}  // namespace bonbrio
