// The desktop account service: its login dialog logs in, fails or cancels as the player
// chooses and keeps the login for the next run; its friend picker answers with the chosen
// friends' ids; its answers are JSON the game reads as outside text.

#include "services/desktop_social.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

class DesktopSocialTest : public ::testing::Test {
  protected:
    DesktopSocialTest() { Install(); }
    // A second call stands for the next run of the program: a new service reads the same session
    // file. `social` is set anew each time, so a pointer kept from before the call should not be
    // used.
    void Install() {
        social = &platform::InstallService<platform::SocialService>(
            run.world(), std::make_unique<DesktopSocial>(run.world(), dir.File("session.json")));
        // The callback gets false when a dialog covers the game and true when the game is back;
        // the list goes on growing across installs.
        social->Init([] {}, [this](bool shown) { visibility.push_back(shown); });
        run.Step(2);
    }
    bool Press(const char* button) {
        const bool pressed = platform::PressButtonByName(run.world(), button);
        // The steps come after the press and before the return, so a test can look at the answer
        // right away.
        run.Step(2);
        return pressed;
    }

    // The order of the members matters. The log capture spans the life of all the others, the
    // folder outlasts the world whose service uses a file in it, and the scope needs a world that
    // already exists.
    platform::LogCapture quiet;
    TempDir dir;
    platform::HeadlessRunner run;
    platform::WorldScope scope{run.world()};
    DesktopSocial* social = nullptr;
    std::vector<bool> visibility;
};

TEST_F(DesktopSocialTest, TheLoginDialogLogsInWithTheTypedNameAndKeepsItForTheNextRun) {
    // Empty until the callback runs, which tells a dialog still waiting from one that has
    // answered.
    std::optional<platform::LoginResult> answer;
    social->LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                     [&](const platform::LoginResult& r) { answer = r; });
    run.Step(2);
    EXPECT_EQ(social->dialog(), DesktopSocial::Dialog::Login);
    EXPECT_EQ(visibility, std::vector<bool>{false}) << "the dialog covers the game";
    EXPECT_FALSE(answer) << "the dialog waits for the player";
    auto* field = run.world()
                      .Find("SocialLogin")
                      ->Find("Sheet/NameField")
                      ->GetComponent<platform::InputField>();
    // The quotes must come through the JSON of the session file and the profile unharmed, while
    // the newline at the end is dropped: the id expected below is that of the name without it.
    field->SetText("Rosa \"Rocket\" Bianchi\n");
    ASSERT_TRUE(Press("ButtonSocialLogIn"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->cancelled);
    EXPECT_EQ(answer->error, "");
    EXPECT_EQ(answer->userId, DesktopSocial::IdForName("Rosa \"Rocket\" Bianchi"));
    EXPECT_EQ(answer->grantedPermissions,
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(run.world().Find("SocialLogin"), nullptr);
    EXPECT_EQ(visibility, (std::vector<bool>{false, true}));

    std::optional<platform::GraphResult> profile;
    social->GraphGet("/me?fields=about,email,name",
                     [&](const platform::GraphResult& r) { profile = r; });
    run.Step(2);
    // Both a missing answer and an answer without a dictionary stop the test here, before the
    // dictionary is read.
    ASSERT_TRUE(profile && profile->resultDictionary);
    EXPECT_EQ((*profile->resultDictionary)["name"], "Rosa \"Rocket\" Bianchi");
    EXPECT_EQ((*profile->resultDictionary)["id"], answer->userId);

    // The next run finds the player still logged in, until a logout.
    Install();
    // No dialog is answered after the new install, so the login can only come from the session
    // file.
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(social->userName(), "Rosa \"Rocket\" Bianchi");
    social->LogOut();
    // Logging out must reach the file too; a service that forgot only its own state would be
    // logged in again after this install.
    Install();
    EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(DesktopSocialTest, FailAndCancelLeaveThePlayerLoggedOut) {
    const struct {
        const char* button;
        bool cancelled;
        // Failing and cancelling are told apart by the two flags: a failure carries an error text
        // and is not cancelled, a cancel carries no error.
        bool error;
    } cases[] = {{"ButtonSocialFail", false, true}, {"ButtonSocialCancel", true, false}};
    for (const auto& c : cases) {
        std::optional<platform::LoginResult> answer;
        social->LogInWithReadPermissions({"public_profile"},
                                         [&](const platform::LoginResult& r) { answer = r; });
        run.Step();
        ASSERT_TRUE(Press(c.button)) << c.button;
        ASSERT_TRUE(answer) << c.button;
        EXPECT_EQ(answer->cancelled, c.cancelled) << c.button;
        EXPECT_EQ(!answer->error.empty(), c.error) << c.button;
        EXPECT_FALSE(social->IsLoggedIn()) << c.button;
        // The dialog must be gone, or the next round could not open one of its own.
        EXPECT_EQ(social->dialog(), DesktopSocial::Dialog::None);
    }
}

TEST_F(DesktopSocialTest, TheFriendPickerAnswersWithTheChosenIds) {
    // The login is made with an empty callback, since only its effect is needed before friends can
    // be asked.
    social->LogInWithReadPermissions({"public_profile"}, {});
    run.Step();
    ASSERT_TRUE(Press("ButtonSocialLogIn"));
    std::vector<platform::AppRequestResult> answers;
    auto ask = [&] {
        social->AppRequest("Come play this great game!",
                           [&](const platform::AppRequestResult& r) { answers.push_back(r); });
        run.Step();
    };
    ask();
    EXPECT_EQ(social->dialog(), DesktopSocial::Dialog::FriendPicker);
    EXPECT_FALSE(platform::FindButtonByName(run.world(), "ButtonSocialSend")->interactable())
        << "nothing to send before a friend is chosen";
    ASSERT_TRUE(Press("ButtonSocialFriend0"));
    ASSERT_TRUE(Press("ButtonSocialFriend2"));
    ASSERT_TRUE(Press("ButtonSocialFriend3"));
    // A second press takes the choice back, so friends 0 and 2 remain and 3 must be missing from
    // the answer.
    ASSERT_TRUE(Press("ButtonSocialFriend3"));  // chosen and let go again
    ASSERT_TRUE(Press("ButtonSocialSend"));
    ask();
    // A friend is chosen before the cancel to show that a choice not sent does not reach the
    // answer.
    ASSERT_TRUE(Press("ButtonSocialFriend1"));
    ASSERT_TRUE(Press("ButtonSocialPickerCancel"));
    // Both requests must have answered exactly once; the indexes below depend on it.
    ASSERT_EQ(answers.size(), 2u);
    const auto& friends = DesktopSocial::DemoFriends();
    // The ids are read from the raw answer through the platform's own reader, so the text has to
    // be JSON which that reader understands.
    EXPECT_EQ(platform::InvitedFriends(answers[0].rawResult),
              (std::vector<std::string>{friends[0].id, friends[2].id}));
    EXPECT_TRUE(answers[1].cancelled);
    EXPECT_TRUE(platform::InvitedFriends(answers[1].rawResult).empty());
}

TEST_F(DesktopSocialTest, ASessionFileThatIsNoSessionLogsOut) {
    // The cases are an empty file, one cut short, one without an id, an id that is not all digits,
    // an array in place of an object, and a good session followed by a zero byte. That byte is
    // added as a string of length 1, because a C string would end before it.
    const std::string cases[] = {
        "",
        "{",
        R"({"name":"A"})",
        R"({"name":"A","id":"12; rm -rf"})",
        R"(["A","1"])",
        std::string(R"({"name":"A","id":"1"})") + std::string(1, '\0'),
    };
    for (const std::string& text : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Install reads it.
        std::ofstream(dir.File("session.json"), std::ios::binary) << text;
        Install();
        EXPECT_FALSE(social->IsLoggedIn()) << text;
    }
    std::ofstream(dir.File("session.json")) << R"({"name":"A\u0007 ","id":"15"})";
    Install();
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(social->userName(), "A");
}

TEST(DesktopSocialPicture, EachIdHasItsOwnRoundPortrait) {
    const platform::Texture a = DesktopSocial::MakePicture("100000000000101", 64);
    const platform::Texture again = DesktopSocial::MakePicture("100000000000101", 64);
    const platform::Texture b = DesktopSocial::MakePicture("100000000000105", 64);
    EXPECT_EQ(a.rgba, again.rgba);
    EXPECT_NE(a.rgba, b.rgba);
    // A pixel takes four bytes with alpha as the last. In this picture, 64 wide, (32, 32) is read
    // at (32 * 64 + 32) * 4 + 3 = 8323.
    auto alpha = [&](int x, int y) { return a.rgba[(y * a.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "the corners stay clear";
    EXPECT_EQ(alpha(32, 32), 255);
}

}  // namespace
}  // namespace bonbrio
