/*
 * Routes the menu's account and mail requests to whatever can serve them in the current world.
 * SocialAccount() and MenuMail() create their object on first use and keep it in a per-world
 * record, so later calls return the same one. Each account call looks up the map's controller
 * afresh and falls back to the engine's social service. Login and logout outcomes on the engine
 * path reach the panels through LoginStateChanged, and a login there initialises the service
 * before it asks for permissions.
 */
#include "menu/menu_services.h"

#include "menu/menu_panels.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/build_settings.h"
#include "services/facebook_controller.h"
#include "services/send_mail.h"

namespace bonbrio {

namespace {

// A world without a social provider has nothing to log in to: saying so beats a login that
// silently never answers.
bool HasSocialProvider() {
    return platform::World::HasCurrent() &&
           platform::World::Current().GetSystem<platform::SocialService>() != nullptr;
}

// Without a MenuPanels instance the news is dropped, so code that starts later has to ask
// IsLoggedIn() for the state.
void LoginStateChanged(bool showConnectedScreen) {
    if (MenuPanels* panels = MenuPanels::Instance())
        panels->CheckFacebookLoggedIn(showConnectedScreen);
}

class EngineSocial : public MenuSocial {
  public:
    bool IsLoggedIn() const override {
        return HasSocialProvider() && platform::Social().IsLoggedIn();
    }

    void Login() override {
        if (!HasSocialProvider()) {
            platform::Log("Social: no social service in this build; the login fails");
            LoginStateChanged(true);
            return;
        }
        platform::SocialService& social = platform::Social();
        if (!social.IsInitialized()) {
            // Init answers through a callback, so the state is tested again inside it: an
            // initialised service goes on to AskLogin, and a failed one reports back so that the
            // login request still gets an answer.
            social.Init([] {
                if (platform::Social().IsInitialized())
                    AskLogin();
                else {
                    platform::Log("Social: the service did not initialise");
                    LoginStateChanged(true);
                }
            });
            return;
        }
        AskLogin();
    }

    void LogOut() override {
        // The notice goes out even with no provider to log out of, so a logout is answered either
        // way.
        if (HasSocialProvider())
            platform::Social().LogOut();
        LoginStateChanged(false);
    }

    void FacebookInvite() override {
        if (!HasSocialProvider()) {
            platform::Log("Social: no social service in this build; nobody is invited");
            return;
        }
        platform::Social().AppRequest(
            FacebookController::kInviteMessage, [](const platform::AppRequestResult& r) {
                // An error outranks the cancelled flag, and the friends are counted from the raw
                // result when neither is set. The outcome goes to the log alone; the panels are
                // not told.
                if (!r.error.empty())
                    platform::Log("Social: the invitation failed: " + r.error);
                else if (r.cancelled)
                    platform::Log("Social: the invitation was cancelled");
                else
                    platform::Log(
                        "Social: " + std::to_string(platform::InvitedFriends(r.rawResult).size()) +
                        " friends invited");
            });
    }

    // Empty because this class holds no picture to reset; AccountSocial does not forward the call
    // here either.
    void SetDefaultAvatarTexture() override {}

    std::string UnavailableReason() const override {
        return HasSocialProvider() ? std::string() : "Facebook is not available in this version.";
    }

  private:
    static void AskLogin() {
        platform::Social().LogInWithReadPermissions(
            FacebookController::ReadPermissions(), [](const platform::LoginResult& r) {
                // The service's own state decides, not the result: if it says logged in, an error
                // in r is ignored. Success and failure both pass true, so the flag does not tell
                // them apart.
                if (platform::Social().IsLoggedIn()) {
                    LoginStateChanged(true);
                } else if (!r.error.empty()) {
                    platform::Log("Social: login failed: " + r.error);
                    LoginStateChanged(true);
                }
                // Cancelled by the player: nothing to say.
            });
    }
};

// The map's social controller when its scene has one (it keeps the profile, the picture and the
// invitation coins); the engine's service straight otherwise.
class AccountSocial : public MenuSocial {
  public:
    bool IsLoggedIn() const override {
        if (const FacebookController* fc = FacebookController::Instance())
            return fc->IsLoggedIn();
        return engine_.IsLoggedIn();
    }
    void Login() override {
        FacebookController* fc = FacebookController::Instance();
        // With no provider the engine path is taken even when a controller exists, because that
        // path logs the reason and reports the failed login.
        if (fc && HasSocialProvider())
            fc->Login();
        else
            engine_.Login();
    }
    void LogOut() override {
        if (FacebookController* fc = FacebookController::Instance())
            fc->LogOut();
        else
            engine_.LogOut();
    }
    void FacebookInvite() override {
        if (FacebookController* fc = FacebookController::Instance())
            fc->FacebookInvite();
        else
            engine_.FacebookInvite();
    }
    void SetDefaultAvatarTexture() override {
        if (FacebookController* fc = FacebookController::Instance())
            fc->SetDefaultAvatarTexture();
    }
    std::string UnavailableReason() const override { return engine_.UnavailableReason(); }

  private:
    EngineSocial engine_;
};

class Mail : public SupportMail {
  public:
    void SendSupportMail(const std::string& email, const std::string& message) override {
        SendMail::SendSupportMail(email, message);
    }
    void OpenMailApp() override { SendMail::OpenMailApp(); }
};

// Both pointers start null and are filled by the first SocialAccount() or MenuMail() call. The
// record owns the objects; callers get plain references.
struct Services {
    std::unique_ptr<MenuSocial> social;
    std::unique_ptr<SupportMail> mail;
};

Services& Current() {
    return platform::CurrentLocal<Services>();
}

}  // namespace

MenuSocial& SocialAccount() {
    Services& s = Current();
    if (!s.social)
        s.social = std::make_unique<AccountSocial>();
    return *s.social;
}

SupportMail& MenuMail() {
    Services& s = Current();
    if (!s.mail)
        s.mail = std::make_unique<Mail>();
    return *s.mail;
}

// Takes ownership and destroys the mail held before, so a reference taken earlier from MenuMail()
// must not be used afterwards. Null empties the slot, and the next MenuMail() call fills it again.
void SetMenuMail(std::unique_ptr<SupportMail> mail) {
    Current().mail = std::move(mail);
}

bool OpenStoreListing() {
    const std::string url = build_settings::StoreListingUrl();
    if (platform::OpenUrl(url))
        return true;
    platform::Log("Rate: could not open " + url);
    return false;
}

}  // namespace bonbrio
