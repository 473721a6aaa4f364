/*
 * Talks to the social service for login, avatar and invitations, as requests whose answers come
 * back in callbacks. Each callback of FacebookController holds a Ref to it and tests that first,
 * because the scene may be gone by then. Changes of login state end in LogInOutChanges, which sets
 * the avatar and then tells the login screens. Invitations take two steps: AppRequestCallback
 * fills `saved` and `inviteCoinCount`, and collectInviteCoinScreenCollect stores the first and
 * pays the second, so it relies on that callback having run. FacebookAnalyticsController works
 * apart from this and only reports activations.
 */
#include "services/facebook_controller.h"

#include <algorithm>

#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/core/world.h"
#include "platform/render/png_codec.h"
#include "platform/services/data_folder.h"
#include "platform/services/services.h"
#include "platform/store/settings_store.h"
#include "services/facebook_screens.h"
#include "services/game_analytics.h"
#include "services/services_record.h"

namespace bonbrio {

namespace {

// A member of an answer as text: strings as they are, numbers (some services send ids as
// numbers) in their JSON form, anything else empty.
std::string TextOf(const platform::Json& dictionary, const char* key) {
    // Callers have checked that the dictionary is an object. A missing member and one of another
    // type both give "", so a caller cannot tell them apart.
    const auto it = dictionary.find(key);
    if (it == dictionary.end())
        return "";
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return "";
}

std::vector<std::string> SplitAtComma(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        // At the last part find() gives npos, which min() turns into the list's length. "a,,b"
        // runs as start 0, end 1 (adds "a"); start 2, end 2 (empty, skipped); start 3, end 4 (adds
        // "b"); start 5 ends the loop. An empty list gives no parts.
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string JoinWithComma(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& p : parts) {
        // The comma goes in front of a part once there is text before it, so the list neither
        // begins nor ends with one and SplitAtComma reads it back.
        if (!joined.empty())
            joined += ',';
        joined += p;
    }
    return joined;
}

}  // namespace

const std::vector<std::string>& FacebookController::ReadPermissions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> permissions{"public_profile", "email", "user_friends"};
    return permissions;
}

std::string FacebookController::ProfilePicturePath() {
    return platform::DataFolder() + "/" + kProfilePictureFile;
}

std::string FacebookController::InviteCoinText(int friends, int coins) {
    return "You have sent " + std::to_string(friends) + " invitations and earned " +
           std::to_string(coins) + " coins!";
}

void FacebookController::Start() {
    // A copy that is not the registered instance stays passive, so the service is not set up
    // twice.
    if (Instance() != this)
        return;
    platform::SocialService& social = platform::Social();
    // The service can already be running when this scene starts. Then there is no answer to wait
    // for, and avatar and screens are set at once; false keeps a result screen from popping up.
    if (social.IsInitialized()) {
        social.ActivateApp();
        LogInOutChanges(false);
        return;
    }
    // The avatar of the login the service kept, until its answer says more.
    ChangeAvatarTexture();
    platform::Ref<FacebookController> self(this);
    social.Init(
        [self] {
            if (self)
                self->InitCallback();
        },
        [self](bool gameShown) {
            if (self)
                self->OnHideUnity(gameShown);
        });
}

void FacebookController::InitCallback() {
    platform::SocialService& social = platform::Social();
    // On failure the avatar stays as Start set it, and neither the activation nor the friends
    // query is sent.
    if (!social.IsInitialized()) {
        platform::Log("Failed to Initialize the Facebook SDK");
        return;
    }
    social.ActivateApp();
    // A login kept from before needs no AuthCallback, so the friends query is sent from here.
    if (social.IsLoggedIn()) {
        platform::Ref<FacebookController> self(this);
        social.GraphGet(kFriendsQuery, [self](const platform::GraphResult& r) {
            if (self)
                self->FriendsCallback(r);
        });
    }
    LogInOutChanges(false);
}

void FacebookController::OnHideUnity(bool gameShown) {
    // The service's own screens cover the game: nothing in it moves meanwhile.
    world().time().timeScale = gameShown ? 1.0f : 0.0f;
}

bool FacebookController::IsLoggedIn() const {
    return platform::Social().IsLoggedIn();
}

void FacebookController::Login() {
    platform::Ref<FacebookController> self(this);
    platform::Social().LogInWithReadPermissions(ReadPermissions(),
                                                [self](const platform::LoginResult& r) {
                                                    if (self)
                                                        self->AuthCallback(r);
                                                });
}

void FacebookController::AuthCallback(const platform::LoginResult& result) {
    platform::SocialService& social = platform::Social();
    // The service's own login state decides, not the result. Without a login, an error text
    // separates a failure from a cancelled dialog.
    if (social.IsLoggedIn()) {
        platform::Log("Facebook user id: " + platform::OneLine(result.userId));
        for (const std::string& permission : result.grantedPermissions)
            platform::Log("Granted permission: " + platform::OneLine(permission));
        platform::Ref<FacebookController> self(this);
        social.GraphGet(kProfileQuery, [self](const platform::GraphResult& r) {
            if (self)
                self->ProfileCallback(r);
        });
        social.GraphGet(kPictureQuery, [self](const platform::GraphResult& r) {
            if (self)
                self->PictureCallback(r);
        });
        // Runs before the two queries are answered, so for now the avatar is the saved file or the
        // default; PictureCallback replaces it later.
        LogInOutChanges(true);
        return;
    }
    if (!result.error.empty()) {
        platform::Log("Facebook login failed: " + platform::OneLine(result.error));
        // As nobody is logged in here, true brings up the connection-failed screen.
        LogInOutChanges(true);
    }
    // Cancelled by the player: nothing to say.
}

void FacebookController::ProfileCallback(const platform::GraphResult& result) {
    if (!result.resultDictionary || !result.resultDictionary->is_object())
        return;
    // A missing name or id reaches the record as "", since TextOf reports no error.
    const std::string name = TextOf(*result.resultDictionary, "name");
    const std::string id = TextOf(*result.resultDictionary, "id");
    if (ServicesRecord* record = ServicesRecord::Instance())
        record->SetFacebookInfo(name, id);
}

void FacebookController::PictureCallback(const platform::GraphResult& result) {
    if (!result.texture)
        return;
    // Saving is a side task: if encoding or writing fails, the reason is logged and the picture is
    // still shown. The file is what ChangeAvatarTexture reads later.
    std::string why;
    if (const auto png = platform::EncodePng(*result.texture, &why)) {
        if (!platform::WriteWholeFile(ProfilePicturePath(), *png, &why))
            platform::Log("Profile picture: cannot save it (" + why + ")");
    } else {
        platform::Log("Profile picture: cannot encode it (" + why + ")");
    }
    ShowPicture(result.texture);
}

void FacebookController::FriendsCallback(const platform::GraphResult& result) {
    if (!result.resultDictionary || !result.resultDictionary->is_object())
        return;
    const auto data = result.resultDictionary->find("data");
    if (data == result.resultDictionary->end() || !data->is_array())
        return;
    for (const auto& friendEntry : *data)
        if (friendEntry.is_object())
            platform::Log(platform::OneLine(TextOf(friendEntry, "name")));
}

// Counterpart of SetDefaultAvatarTexture: each turns one of the two avatar objects on and the
// other off, so change them together. Either object may be unset in the scene.
void FacebookController::ShowPicture(platform::TextureHandle texture) {
    picture = std::move(texture);
    if (profilePictureRawImage) {
        profilePictureRawImage->texture = picture;
        profilePictureRawImage->gameObject()->SetActive(true);
    }
    if (girlAvatarPlaceHolder)
        girlAvatarPlaceHolder->gameObject()->SetActive(false);
}

void FacebookController::ChangeAvatarTexture() {
    // The saved file counts only during a login. Logged out, no file, an unreadable file and a
    // broken PNG all fall through to the default avatar.
    if (IsLoggedIn()) {
        platform::InputFault fault;
        if (const auto bytes = platform::ReadInputFile(ProfilePicturePath(), &fault)) {
            std::string why;
            if (auto decoded = platform::DecodePng(*bytes, &why)) {
                ShowPicture(std::make_shared<platform::Texture>(std::move(*decoded)));
                return;
            }
            platform::Log("Profile picture: " + why + "; showing the default avatar");
        } else if (!fault.missing) {
            platform::Log("Profile picture: " + fault.reason + "; showing the default avatar");
        }
    }
    SetDefaultAvatarTexture();
}

void FacebookController::SetDefaultAvatarTexture() {
    if (profilePictureRawImage) {
        profilePictureRawImage->texture = nullptr;
        profilePictureRawImage->gameObject()->SetActive(false);
    }
    if (girlAvatarPlaceHolder)
        girlAvatarPlaceHolder->gameObject()->SetActive(true);
}

void FacebookController::LogOut() {
    // Must come before LogInOutChanges, which asks the service whether anyone is logged in.
    platform::Social().LogOut();
    LogInOutChanges(false);
}

void FacebookController::LogInOutChanges(bool showConnectedScreen) {
    ChangeAvatarTexture();
    // Where no login screens are provided, only the avatar changes.
    if (FacebookLoginScreens* screens = FacebookLoginScreens::Instance())
        screens->CheckFacebookLoggedIn(showConnectedScreen);
}

void FacebookController::FacebookInvite() {
    platform::Ref<FacebookController> self(this);
    platform::Social().AppRequest(kInviteMessage, [self](const platform::AppRequestResult& r) {
        if (self)
            self->AppRequestCallback(r);
    });
}

// Pays only for ids not seen before. With "11,12" stored and 12, 13, 13 invited, 12 is in `saved`
// and the second 13 is already in `fresh`, so one friend is left: `saved` becomes 11, 12, 13 and
// the reward is 5 * 1 = 5 coins.
void FacebookController::AppRequestCallback(const platform::AppRequestResult& result) {
    if (!result.error.empty())
        return;
    const std::vector<std::string> invited = platform::InvitedFriends(result.rawResult);
    if (invited.empty())
        return;
    // Read again for each answer, which drops ids added by an earlier answer whose coins were not
    // collected; those friends count as new again.
    saved = SplitAtComma(platform::Prefs().GetString(kInvitedUserIdsKey, ""));
    std::vector<std::string> fresh;
    for (const std::string& id : invited)
        if (std::find(saved.begin(), saved.end(), id) == saved.end() &&
            std::find(fresh.begin(), fresh.end(), id) == fresh.end())
            fresh.push_back(id);
    if (fresh.empty()) {
        // Clears the amount of an earlier answer, so that a collect after this one adds 0 coins.
        inviteCoinCount = 0;
        return;
    }
    // Changes memory only. The ids reach the settings when the player collects.
    saved.insert(saved.end(), fresh.begin(), fresh.end());
    if (collectInviteCoinScreen)
        collectInviteCoinScreen->SetActive(true);
    const int friends = static_cast<int>(fresh.size());
    inviteCoinCount = kCoinsPerInvitedFriend * friends;
    if (collectInviteCoinScreenText)
        collectInviteCoinScreenText->text = InviteCoinText(friends, inviteCoinCount);
    for (int i = 0; i < friends; ++i)
        GameAnalytics::LogEvent("facebook_invite");
}

void FacebookController::collectInviteCoinScreenCollect() {
    if (collectInviteCoinScreen)
        collectInviteCoinScreen->SetActive(false);
    // Marks the friends as paid in the settings, using the list AppRequestCallback left in
    // `saved`.
    platform::Prefs().SetString(kInvitedUserIdsKey, JoinWithComma(saved));
    if (ServicesRecord* record = ServicesRecord::Instance())
        record->AddCoins(inviteCoinCount);
    else
        platform::Log("Invitation coins: no player record to add them to");
}

void FacebookAnalyticsController::Start() {
    if (Instance() != this)
        return;
    // Keeps the object through scene changes, so OnApplicationPause goes on reporting returns to
    // the app.
    world().DontDestroyOnLoad(gameObject());
    ActivateApp();
}

void FacebookAnalyticsController::OnApplicationPause(bool paused) {
    if (!paused)
        ActivateApp();
}

// Works whether or not the service is up: if not, it starts it and activates from the answer. That
// callback uses no member, so it needs no Ref to this object.
void FacebookAnalyticsController::ActivateApp() {
    platform::SocialService& social = platform::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        platform::SocialService& s = platform::Social();
        if (s.IsInitialized())
            s.ActivateApp();
    });
}

}  // namespace bonbrio
