// The social features: invitations pay each friend once (and only once the player collects),
// logins that succeed, fail or are cancelled reach the menu's screens, the profile picture is
// kept as a PNG in the data folder and becomes the avatar only while the player is logged in.

#include "services/facebook_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/headless/headless_runner.h"
#include "platform/render/png_codec.h"
#include "platform/services/data_folder.h"
#include "platform/services/services.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/ui/canvas.h"
#include "progress/user_settings.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"
#include "services/facebook_screens.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

// The menu's side of the login state: what it was asked to show.
class RecordingMenu : public platform::SingletonBehaviour<RecordingMenu>,
                      public FacebookLoginScreens {
  public:
    using platform::SingletonBehaviour<RecordingMenu>::Instance;
    // Registers this class as the provider of the login screens, so the controller can reach it
    // through the interface without knowing the type.
    RecordingMenu() { FacebookLoginScreens::ProvideBy<RecordingMenu>(); }
    // Only calls that ask for a screen are recorded. The wording comes from the login state at the
    // moment of the call, so a screen asked for before the state changed would be recorded as the
    // wrong one.
    void CheckFacebookLoggedIn(bool showConnectedScreen) override {
        if (showConnectedScreen)
            shown.push_back(platform::Social().IsLoggedIn() ? "connected" : "connection failed");
    }
    std::vector<std::string> shown;
};

// Builds a picture in which position shows in the colour: green is three times x and blue three
// times y, while red alternates in squares of four pixels. Up to 86 pixels a side no two pixels
// are alike, so a flipped, shifted or cropped copy can't compare equal.
platform::Texture Checker(int size) {
    platform::Texture t;
    t.width = t.height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division picks the square: pixel (5, 0) gives 1 + 0, odd and light; pixel
            // (5, 4) gives 1 + 1, even and dark.
            const bool dark = (x / 4 + y / 4) % 2 == 0;
            t.rgba.insert(t.rgba.end(), {static_cast<std::uint8_t>(dark ? 40 : 230),
                                         static_cast<std::uint8_t>(x * 3),
                                         static_cast<std::uint8_t>(y * 3), 255});
        }
    return t;
}

// One run of the game's map with the scripted social service. Several runs over one data
// folder and one settings file are restarts.
class MapRun {
  public:
    // Prepares everything but the controller. Tests can therefore script the social service, or
    // set its login state, between construction and StartMap, and the controller meets those
    // answers when it starts. Stored pairs are written here for the same reason.
    MapRun(const TempDir& dir, std::vector<std::pair<std::string, std::string>> stored = {})
        : run(Options(dir)), scope(run.world()) {
        platform::World& w = run.world();
        platform::SetDataFolder(w, dir.path().string());
        for (const auto& [key, value] : stored)
            platform::Prefs().SetString(key, value);
        social = &platform::InstallService<platform::SocialService>(
            w, std::make_unique<platform::ScriptedSocial>());
        analytics = &platform::InstallService<platform::AnalyticsService>(
            w, std::make_unique<platform::RecordingAnalytics>());
        settings = w.CreateObject("UserSettings")->AddComponent<UserSettings>();
        menu = w.CreateObject("UIMainMenu")->AddComponent<RecordingMenu>();
    }

    // The map scene's part: the avatar (profile picture over the default) and the collect
    // screen, then the controller.
    void StartMap() {
        platform::World& w = run.world();
        platform::GameObject* canvas = kit::CreateSceneCanvas(w)->gameObject();
        defaultAvatar = kit::UiImage(canvas, "Avatar", "", {0, 0}, {122, 122});
        profile = kit::UiObject(canvas, "ProfilePicture", {0, 0}, {122, 122})
                      ->AddComponent<platform::RawImage>();
        platform::GameObject* screen = kit::UiObject(canvas, "CollectInviteCoinScreen", {}, {});
        text = kit::UiText(screen, "Text", "", {}, {800, 200}, {});
        // Hidden before the controller exists, so a visible collect screen later means that the
        // controller opened it.
        screen->SetActive(false);
        fb = w.CreateObject("FacebookController")->AddComponent<FacebookController>();
        // The references are filled in after the component is added but before the first frame
        // runs, so they are in place for whatever the controller does in its first frames.
        fb->profilePictureRawImage = profile;
        fb->girlAvatarPlaceHolder = defaultAvatar;
        fb->collectInviteCoinScreen = screen;
        fb->collectInviteCoinScreenText = text;
        run.Step(3);
    }

    // The scripted answer has to be in place before the invitation is sent; the frames afterwards
    // give it time to reach the controller.
    void Invite(const std::string& rawAnswer, const std::string& error = "") {
        social->SetAppRequestAnswer({false, error, rawAnswer});
        fb->FacebookInvite();
        run.Step(3);
    }

    bool CollectScreenShown() const { return fb->collectInviteCoinScreen->activeSelf(); }
    // Both halves are required: the picture on and the default off. With both images on, or both
    // off, this and ShowsDefaultAvatar are false, so a half-done switch fails whichever one a test
    // expects.
    bool ShowsProfilePicture() const {
        return profile->gameObject()->activeSelf() && !defaultAvatar->gameObject()->activeSelf();
    }
    bool ShowsDefaultAvatar() const {
        return !profile->gameObject()->activeSelf() && defaultAvatar->gameObject()->activeSelf();
    }
    int InviteEvents() const {
        return analytics->Count(platform::AnalyticsKind::Event, "facebook_invite");
    }
    // Reads the settings rather than the controller, so tests see what a restart would find. A key
    // that was never written reads as an empty string.
    std::string StoredIds() const {
        return platform::Prefs().GetString(FacebookController::kInvitedUserIdsKey, "");
    }

    // Static because it runs in the constructor's initialiser list, before the members exist. The
    // file name is fixed, so each run over the same folder opens the same settings.
    static platform::HeadlessOptions Options(const TempDir& dir) {
        platform::HeadlessOptions o;
        o.store = std::make_unique<platform::SqliteSettingsStore>(dir.File("settings.db"));
        return o;
    }

    // Declared first so that log capture is already on while the runner is built and ends only
    // after the runner is gone. One test also searches it for a message.
    platform::LogCapture quiet;
    platform::HeadlessRunner run;
    platform::WorldScope scope;
    platform::ScriptedSocial* social = nullptr;
    platform::RecordingAnalytics* analytics = nullptr;
    UserSettings* settings = nullptr;
    RecordingMenu* menu = nullptr;
    FacebookController* fb = nullptr;
    platform::Image* defaultAvatar = nullptr;
    platform::RawImage* profile = nullptr;
    platform::Text* text = nullptr;
};

TEST(FacebookInvitations, PayOnlyForFriendsNotPaidBeforeAndStoreThemOnCollect) {
    // One row holds the ids paid earlier, the service's raw answer and what should follow from
    // them. A null text means that no collect screen may open, and the row's coins and final ids
    // are then not looked at.
    struct Case {
        const char* name;
        const char* stored;
        const char* answer;
        const char* error;
        const char* text;  // null: no screen
        int coins;
        const char* storedAfter;
    };
    // In the first row 11 and 12 are already stored, so only 13 counts: one friend, 5 coins, and
    // 13 is appended to the list. In the second row 21 appears twice but counts once, giving two
    // friends and 10 coins.
    const Case cases[] = {
        {"two of three paid before", "11,12", R"({"request":"7","to":"11,12,13"})", "",
         "You have sent 1 invitations and earned 5 coins!", 5, "11,12,13"},
        {"the same friend twice in one answer", "", R"({"request":"7","to":"21,22,21"})", "",
         "You have sent 2 invitations and earned 10 coins!", 10, "21,22"},
        {"everyone paid before", "11,12", R"({"request":"7","to":"12,11"})", "", nullptr, 0,
         "11,12"},
        {"an answer with an error", "", R"({"to":"31"})", "dialog failed", nullptr, 0, ""},
        {"an answer without recipients", "", R"({"request":"7"})", "", nullptr, 0, ""},
        {"an answer that is no JSON", "", "to=31,32", "", nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps the ids and coins of one row out of the next.
        TempDir dir;
        MapRun map(dir, {{FacebookController::kInvitedUserIdsKey, c.stored}});
        map.StartMap();
        // Taken before the invitation because a new player's balance need not be zero; only the
        // difference is checked.
        const int coinsBefore = map.settings->GetCoinCount();
        map.Invite(c.answer, c.error);
        EXPECT_EQ(map.CollectScreenShown(), c.text != nullptr);
        if (!c.text)
            continue;
        EXPECT_EQ(map.text->text, c.text);
        // One event is expected for each newly paid friend: 10 coins at 5 each make 2 events.
        EXPECT_EQ(map.InviteEvents(), c.coins / FacebookController::kCoinsPerInvitedFriend);
        EXPECT_EQ(map.StoredIds(), c.stored) << "nothing is stored before the collect";
        // Collecting closes the screen, adds the coins and stores the new ids, and the next three
        // checks take these in turn.
        map.fb->collectInviteCoinScreenCollect();
        EXPECT_FALSE(map.CollectScreenShown());
        EXPECT_EQ(map.settings->GetCoinCount(), coinsBefore + c.coins);
        EXPECT_EQ(map.StoredIds(), c.storedAfter);
    }
}

TEST(FacebookInvitations, AgainBeforeCollectingPaysOnceAndARestartWithoutCollectingPaysAgain) {
    // The folder outlives all the runs below, which is what makes them restarts of one
    // installation.
    TempDir dir;
    const std::string answer = R"({"request":"1","to":"41,42"})";
    {
        // The braces end this run before the next one opens the same settings file.
        MapRun map(dir, {{FacebookController::kInvitedUserIdsKey, "40"}});
        map.StartMap();
        map.Invite(answer);
        // The same two friends are answered again before anything is collected. They are not in
        // the settings yet, so the controller must also compare with the friends still waiting;
        // otherwise the count would be 20.
        map.Invite(answer);
        EXPECT_EQ(map.fb->inviteCoinCount, 10);
        EXPECT_EQ(map.text->text, "You have sent 2 invitations and earned 10 coins!");
        // The player leaves without collecting.
    }
    {
        // No stored pairs are passed this time, so whatever is read comes from the file left by
        // the first run.
        MapRun map(dir);
        map.StartMap();
        EXPECT_EQ(map.StoredIds(), "40");
        const int coinsBefore = map.settings->GetCoinCount();
        map.Invite(answer);
        ASSERT_TRUE(map.CollectScreenShown());
        map.fb->collectInviteCoinScreenCollect();
        EXPECT_EQ(map.settings->GetCoinCount(), coinsBefore + 10);
        // Now 41 and 42 are stored, so the same answer holds nobody new and the screen stays shut.
        map.Invite(answer);
        EXPECT_FALSE(map.CollectScreenShown()) << "collected friends never pay twice";
    }
    // This run never starts the map, so it only reads back what the second run left on disk.
    MapRun restarted(dir);
    EXPECT_EQ(restarted.StoredIds(), "40,41,42");
}

TEST(FacebookLogin, ASuccessStoresTheProfileSavesThePictureAsPngAndShowsIt) {
    TempDir dir;
    MapRun map(dir);
    map.StartMap();
    EXPECT_TRUE(map.ShowsDefaultAvatar());
    EXPECT_GE(map.social->activations(), 1);

    const platform::Texture sent = Checker(24);
    platform::GraphResult profile;
    // The id is a JSON number here, yet the settings are expected to hold it as the text
    // "1234567". The quotes and apostrophe in the name check that it is stored unchanged.
    profile.resultDictionary = platform::Json{{"name", "Ada \"Candy\" O'Neil"}, {"id", 1234567}};
    // Answers are filed by query, so the profile and the picture can be prepared in either order
    // before the login.
    map.social->SetGraphAnswer(FacebookController::kProfileQuery, profile);
    platform::GraphResult picture;
    picture.texture = std::make_shared<platform::Texture>(sent);
    map.social->SetGraphAnswer(FacebookController::kPictureQuery, picture);
    // The answer lists two permissions although three are asked for; the login must still count as
    // connected.
    map.social->SetLoginAnswer({false, "", "1234567", {"public_profile", "email"}});

    map.fb->Login();
    // The frames leave room for the login answer and for the profile and picture queries that
    // follow it.
    map.run.Step(4);
    ASSERT_EQ(map.social->logins().size(), 1u);
    EXPECT_EQ(map.social->logins()[0],
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_EQ(map.menu->shown, std::vector<std::string>{"connected"});
    EXPECT_EQ(map.settings->GetFacebookName(), "Ada \"Candy\" O'Neil");
    EXPECT_EQ(map.settings->GetFacebookID(), "1234567");
    EXPECT_TRUE(map.ShowsProfilePicture());

    // What lies in the data folder is a PNG of the same pixels, and it is what a later start
    // shows.
    std::ifstream in(dir.File("profilePicture.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto back = platform::DecodePng(bytes);
    // Decoding may yield nothing, so the test stops here rather than read a missing picture.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, sent.width);
    EXPECT_EQ(back->rgba, sent.rgba);
    // Going back to the default first means that the picture seen afterwards was put there by
    // ChangeAvatarTexture and is not left over from the login.
    map.fb->SetDefaultAvatarTexture();
    map.fb->ChangeAvatarTexture();
    EXPECT_TRUE(map.ShowsProfilePicture());
    ASSERT_TRUE(map.profile->texture);
    EXPECT_EQ(map.profile->texture->rgba, sent.rgba);
}

TEST(FacebookLogin, AFailureShowsTheFailedScreenAndACancelShowsNothing) {
    struct Case {
        const char* name;
        platform::LoginResult answer;
        std::vector<std::string> shown;
    };
    // The two rows differ in the first flag, which marks a cancel, and in the error text. Only the
    // row with an error may open a screen.
    const Case cases[] = {
        {"failed", {false, "network down", "", {}}, {"connection failed"}},
        {"cancelled", {true, "", "", {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MapRun map(dir);
        map.StartMap();
        map.social->SetLoginAnswer(c.answer);
        map.fb->Login();
        map.run.Step(4);
        EXPECT_FALSE(map.fb->IsLoggedIn());
        EXPECT_EQ(map.menu->shown, c.shown);
        EXPECT_TRUE(map.social->queries().empty()) << "no profile is asked for";
        EXPECT_TRUE(map.ShowsDefaultAvatar());
    }
}

TEST(FacebookLogin, LoggingOutOrStartingLoggedOutShowsTheDefaultAvatarWhileThePictureStays) {
    TempDir dir;
    const std::string png = platform::EncodePng(Checker(16)).value();
    // The picture is written before either run begins, so both controllers find it at their start.
    ASSERT_TRUE(platform::WriteWholeFile(dir.File("profilePicture.png"), png));
    {
        // Ends with its braces, before the second run opens the same folder.
        MapRun map(dir);
        map.StartMap();  // logged out, a picture on the device
        EXPECT_TRUE(map.ShowsDefaultAvatar());
    }
    MapRun map(dir);
    // Must precede StartMap, since it is the controller's start that looks at the login state.
    map.social->SetLoggedIn(true);
    map.StartMap();
    EXPECT_TRUE(map.ShowsProfilePicture());
    // The full list is compared: neither the profile nor the picture is asked for again, so the
    // avatar shown here comes from the file.
    EXPECT_EQ(map.social->queries(), std::vector<std::string>{FacebookController::kFriendsQuery})
        << "a player already logged in has the friends asked for";
    map.fb->LogOut();
    EXPECT_FALSE(map.social->IsLoggedIn());
    EXPECT_TRUE(map.ShowsDefaultAvatar());
    // Logging out changes what is shown and leaves the file alone.
    EXPECT_TRUE(std::filesystem::exists(dir.File("profilePicture.png")));
}

TEST(FacebookLogin, AnUnreadablePictureFileFallsBackToTheDefaultAvatar) {
    TempDir dir;
    const std::string png = platform::EncodePng(Checker(16)).value();
    // Three kinds of damage: no bytes at all, bytes that are no PNG, and a PNG cut off halfway,
    // whose beginning is still valid.
    const std::string cases[] = {"", "not a picture", png.substr(0, png.size() / 2)};
    for (const std::string& bytes : cases) {
        // The folder is shared by all rows, and each write replaces the content of the row before.
        ASSERT_TRUE(platform::WriteWholeFile(dir.File("profilePicture.png"), bytes));
        MapRun map(dir);
        map.social->SetLoggedIn(true);
        map.StartMap();
        EXPECT_TRUE(map.ShowsDefaultAvatar()) << bytes.size() << " bytes";
    }
    // The file has to go first, because a folder can't be created under a name that a file still
    // holds.
    std::filesystem::remove(dir.File("profilePicture.png"));
    std::filesystem::create_directory(dir.File("profilePicture.png"));
    MapRun map(dir);
    map.social->SetLoggedIn(true);
    map.StartMap();
    EXPECT_TRUE(map.ShowsDefaultAvatar()) << "a folder in the picture's place";
}

TEST(FacebookService, ItsScreensStopTheGameAndActivationsAreReportedOnEachReturn) {
    TempDir dir;
    MapRun map(dir);
    platform::GameObject* o = map.run.world().CreateObject("Services");
    auto* reporter = o->AddComponent<FacebookAnalyticsController>();
    map.StartMap();
    // Later counts are compared with this value because the start may report more than one
    // activation.
    const int atStart = map.social->activations();
    EXPECT_GE(atStart, 1);
    reporter->OnApplicationPause(true);
    map.run.Step(2);
    EXPECT_EQ(map.social->activations(), atStart) << "going to the background reports nothing";
    reporter->OnApplicationPause(false);
    map.run.Step(2);
    EXPECT_EQ(map.social->activations(), atStart + 1);

    // The service hides the game and then brings it back; game time must stop at 0 and return to
    // 1.
    map.social->ShowGame(false);
    map.run.Step(2);
    EXPECT_EQ(map.run.world().time().timeScale, 0.0f);
    map.social->ShowGame(true);
    map.run.Step(2);
    EXPECT_EQ(map.run.world().time().timeScale, 1.0f);
}

TEST(FacebookService, AFailedInitialisationLeavesThePlayerLoggedOut) {
    TempDir dir;
    MapRun map(dir);
    // Set before the map starts, as the controller's start sets off the initialisation.
    map.social->SetInitSucceeds(false);
    map.StartMap();
    EXPECT_FALSE(map.social->IsInitialized());
    EXPECT_EQ(map.social->activations(), 0);
    // The failure is looked for in the captured log, while the avatar check below shows that the
    // screen still settles on the default.
    EXPECT_TRUE(map.quiet.Contains("Failed to Initialize"));
    EXPECT_TRUE(map.ShowsDefaultAvatar());
}

}  // namespace
}  // namespace bonbrio
