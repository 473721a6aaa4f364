#pragma once
// The desktop's social service, standing in for a real platform client behind SocialService.
// Logging in opens the service's own dialog over the game: the player's name (a demo profile),
// the permissions asked, and "ButtonSocialLogIn", "ButtonSocialCancel" and "ButtonSocialFail"
// (a login that fails, to try the game's failure path). The profile is the name, an id made
// from it and a generated picture. An app request opens a friend picker over demo friends
// ("ButtonSocialFriend0"...; "ButtonSocialSend", "ButtonSocialPickerCancel") and answers with
// their ids in "to". Answers are JSON text read back with the game's bounded JSON parser, as a
// real client's would be. The login is kept in a session file, so it survives a restart the way
// a phone's account does; logging out removes it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/world.h"
#include "platform/services/frame_queue.h"
#include "platform/services/social.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace bonbrio {

class DesktopSocial : public platform::SocialService {
  public:
    enum class Dialog { None, Login, FriendPicker };
    struct Friend {
        std::string id;
        std::string name;
    };
    static constexpr const char* kDemoName = "Candy Fan";
    static constexpr int kNameLimit = 24;  // characters
    static constexpr int kPictureSize = 128;

    // `sessionFile` keeps the login between runs (empty: nothing kept); `appId` is the build's
    // application identifier, shown in the dialog's small print.
    DesktopSocial(platform::World& world, std::string sessionFile, std::string appId = "");

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool gameShown)> onVisibilityChanged = {}) override;
    void ActivateApp() override { ++activations_; }
    bool IsLoggedIn() const override { return !userId_.empty(); }
    // A second login or request while a dialog shows is cancelled on the next frame.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const platform::LoginResult&)> done) override;
    void LogOut() override;
    void GraphGet(const std::string& query,
                  std::function<void(const platform::GraphResult&)> done) override;
    void AppRequest(const std::string& message,
                    std::function<void(const platform::AppRequestResult&)> done) override;
    void OnPhase(platform::FramePhase phase) override { queue_.OnPhase(phase); }

    Dialog dialog() const { return dialog_; }
    const std::string& userName() const { return userName_; }
    const std::string& userId() const { return userId_; }
    int activations() const { return activations_; }
    static const std::vector<Friend>& DemoFriends();

    // The id the service gives a name: the same name always gets the same digits.
    static std::string IdForName(const std::string& name);
    // A round portrait drawn for `seed` (an id): its colours follow from it.
    static platform::Texture MakePicture(const std::string& seed, int size = kPictureSize);

  private:
    void LoadSession();
    void SaveSession();
    void OpenLogin(const std::vector<std::string>& permissions);
    void OpenPicker(const std::string& message);
    void FinishLogin(bool ok, bool failed);
    void FinishPicker(bool send);
    void ToggleFriend(std::size_t index);
    void Close();
    void Shown(bool gameShown);

    platform::World& world_;
    platform::FrameQueue queue_;
    std::string sessionFile_;
    std::string appId_;
    bool initialized_ = false;
    std::function<void(bool)> visibility_;
    int activations_ = 0;
    int requests_ = 0;
    std::string userName_;
    std::string userId_;

    Dialog dialog_ = Dialog::None;
    std::vector<std::string> permissions_;
    std::function<void(const platform::LoginResult&)> loginDone_;
    std::function<void(const platform::AppRequestResult&)> requestDone_;
    std::vector<bool> picked_;
    platform::Ref<platform::GameObject> root_;
    platform::Ref<platform::InputField> nameField_;
    platform::Ref<platform::RawImage> preview_;
    std::vector<platform::Ref<platform::Image>> boxes_;
    platform::Ref<platform::Button> send_;
};

}  // namespace bonbrio
