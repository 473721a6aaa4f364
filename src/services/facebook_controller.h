#pragma once
// The social features of the map: login and logout, the profile queries, the profile picture as
// the map's avatar, and invitations that pay coins for each friend invited for the first time.
// One instance in the map scene; the service's answers come back on later frames and are
// dropped when the controller has gone with its scene.

#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/sprite.h"
#include "platform/services/social.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class FacebookController : public platform::SingletonBehaviour<FacebookController> {
  public:
    static constexpr const char* kInvitedUserIdsKey = "invited_user_ids";
    static constexpr const char* kProfilePictureFile = "profilePicture.png";
    static constexpr const char* kInviteMessage = "Come play this great game!";
    static constexpr int kCoinsPerInvitedFriend = 5;
    // The picture the service sends is asked at this size; a saved one keeps its own.
    static constexpr int kAvatarTextureSize = 122;
    // The read permissions of a login, in this order.
    static const std::vector<std::string>& ReadPermissions();
    static constexpr const char* kFriendsQuery = "/me/friends?fields=id,name";
    static constexpr const char* kProfileQuery = "/me?fields=about,email,name";
    static constexpr const char* kPictureQuery = "/me/picture?type=normal";

    // Scene content. The avatar shows either the profile picture or the default picture, one
    // at a time.
    platform::Ref<platform::RawImage> profilePictureRawImage;
    platform::Ref<platform::Graphic> girlAvatarPlaceHolder;
    platform::Ref<platform::GameObject> collectInviteCoinScreen;
    platform::Ref<platform::Text> collectInviteCoinScreenText;

    // The current profile picture, if any.
    platform::TextureHandle picture;
    // Friend ids already paid for, as read at the last invitation answer plus its new ones.
    std::vector<std::string> saved;
    int inviteCoinCount = 0;

    bool IsLoggedIn() const;
    void Login();
    void LogOut();
    void FacebookInvite();
    void collectInviteCoinScreenCollect();
    void ChangeAvatarTexture();
    void SetDefaultAvatarTexture();
    void LogInOutChanges(bool showConnectedScreen);

    // The service's answers.
    void InitCallback();
    void OnHideUnity(bool gameShown);
    void AuthCallback(const platform::LoginResult& result);
    void ProfileCallback(const platform::GraphResult& result);
    void PictureCallback(const platform::GraphResult& result);
    void FriendsCallback(const platform::GraphResult& result);
    void AppRequestCallback(const platform::AppRequestResult& result);

    // The data folder's profile picture file.
    static std::string ProfilePicturePath();
    // "You have sent 3 invitations and earned 15 coins!"
    static std::string InviteCoinText(int friends, int coins);

    void Start() override;

  private:
    void ShowPicture(platform::TextureHandle texture);
};

// Reports each activation of the app to the social service: at start and whenever the app
// comes back from the background. Lives for the whole run.
class FacebookAnalyticsController
    : public platform::SingletonBehaviour<FacebookAnalyticsController> {
  public:
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    void ActivateApp();
};

}  // namespace bonbrio
