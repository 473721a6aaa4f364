// The map's panels as a player meets them: the settings switches and what they store, the rate
// panel's offer and its outcomes, the support form, the social account's screens with and
// without a social service, and the back key over the panels.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "menu/menu_services.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "presentation/bg_music_controller.h"
#include "services/build_settings.h"
#include "support/menu_fixture.h"

namespace bonbrio::testing {
namespace {

using Screens = std::vector<std::string>;

// The mail the panels asked for, instead of a mail app.
struct MailRecord {
    // Each entry is the reply address first, then the message, in the order they were sent.
    std::vector<std::pair<std::string, std::string>> support;
    // How many times the mail app was asked for; the rating tests expect 1 after a low rating and
    // 0 otherwise.
    int feedback = 0;
};

// Writes into a record held outside the object, because the object itself is handed over to the
// menu as a unique_ptr while the test still has to read what was sent.
class RecordingMail : public SupportMail {
  public:
    // The record is borrowed, so it must outlive this object.
    explicit RecordingMail(MailRecord* record) : record_(record) {}
    void SendSupportMail(const std::string& email, const std::string& message) override {
        record_->support.emplace_back(email, message);
    }
    void OpenMailApp() override { ++record_->feedback; }

  private:
    MailRecord* record_;
};

// Call this before the press that should send mail. The record is static so the returned reference
// outlives the call, and it is emptied each time so that mail from an earlier test in the same
// process doesn't count. A second call in one test would wipe what the first had gathered, since
// both return the same record. The mail is set inside a scope of this menu's world.
MailRecord& RecordMail(MenuFixture& menu) {
    static thread_local MailRecord record;
    record = {};
    platform::WorldScope scope(menu.world());
    SetMenuMail(std::make_unique<RecordingMail>(&record));
    return record;
}

// A missing image counts as not showing the sprite, so the test fails with a message instead of
// reading through null.
bool Shows(const platform::Ref<platform::Image>& image, const platform::SpriteHandle& sprite) {
    return image && image->sprite == sprite;
}

// --- settings -------------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    const char* key;
    const char* handler;
    // The image and its two sprites are pointers to members, not pointers to objects: the table
    // exists before any menu does, and each test applies them to its own panels, as in p.*c.image.
    platform::Ref<platform::Image> MenuPanels::*image;
    platform::SpriteHandle MenuPanels::*on;
    platform::SpriteHandle MenuPanels::*off;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

// The order of the rows matters: SwitchIndex turns a row's place into the index of
// moreSwitchImages, so a new or moved row must match the panels' order there.
const SwitchCase kSwitches[] = {
    {"music", "music_on", "ButtonSettingsMusic", &MenuPanels::musicButtonImage,
     &MenuPanels::musicOn, &MenuPanels::musicOff},
    {"sound", "sfx_on", "ButtonSettingsSFX", &MenuPanels::sfxButtonImage, &MenuPanels::volumeOn,
     &MenuPanels::volumeOff},
    {"notification", "notification_on", "ButtonSettingsNotification", &MenuPanels::notifButtonImage,
     &MenuPanels::notificationOn, &MenuPanels::notificationOff},
};

// The switch's place in the stored order: music, sound, notification.
std::size_t SwitchIndex(const SwitchCase& c) {
    // Compares the keys as text and not by address, as the test's case is a copy of the row.
    // "sfx_on" gives 1. The final 0 is there for a key outside the table, which the cases made
    // from kSwitches don't reach.
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        if (std::string(kSwitches[i].key) == c.key)
            return i;
    return 0;
}

class SettingsSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Just one switch is stored as off; the other two have nothing stored and must show as on, which
// pins their default. In the music case the music image shows musicOff while sound and
// notification show their on sprites.
TEST_P(SettingsSwitch, OpeningTheSettingsShowsTheStoredSwitchesEachTime) {
    const SwitchCase& c = GetParam();
    MenuFixture menu({.storedBools = {{c.key, false}}});
    MenuPanels& p = menu.panels();
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    EXPECT_EQ(menu.Screens(), Screens{"SettingsScreen"});
    for (const SwitchCase& other : kSwitches)
        EXPECT_TRUE(Shows(p.*other.image, other.key == c.key ? p.*other.off : p.*other.on))
            << other.name << " switch";
    EXPECT_EQ(menu.Sounds().back(), GameSounds::buttonClick);

    ASSERT_TRUE(menu.Press("ButtonSettingsX"));
    EXPECT_EQ(menu.Sounds().back(), GameSounds::closePopup);
    // Gives the slide-out time to finish, so that the next press opens a hidden screen and must
    // read the stored value again, not just bring back a screen still on its way out.
    menu.RunFor(1);
    EXPECT_EQ(menu.Screens(), Screens{});
    // Switched back on elsewhere (the game scene's menu): the next opening shows it on.
    {
        platform::WorldScope scope(menu.world());
        platform::Prefs().SetBool(c.key, true);
    }
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    EXPECT_TRUE(Shows(p.*c.image, p.*c.on));
}

TEST_P(SettingsSwitch, EachPressFlipsTheStoredSwitchAndItsPictures) {
    const SwitchCase& c = GetParam();
    MenuFixture menu;
    MenuPanels& p = menu.panels();
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    menu.RunFor(1);
    // Nothing is stored at the start, so the switch begins as on and the first press turns it off.
    // Three presses cover both directions and a repeat.
    for (const bool expected : {false, true, false}) {
        ASSERT_TRUE(menu.Press(c.handler));
        platform::WorldScope scope(menu.world());
        // The fallback is the opposite of what is expected, so a press that stores nothing fails:
        // after the first press false is expected, and a missing key would read as true.
        EXPECT_EQ(platform::Prefs().GetBool(c.key, !expected), expected);
        EXPECT_TRUE(Shows(p.*c.image, expected ? p.*c.on : p.*c.off));
        // The side panel's copy of the switch follows.
        for (const auto& image : p.moreSwitchImages[SwitchIndex(c)])
            EXPECT_TRUE(Shows(image, expected ? p.*c.on : p.*c.off));
        EXPECT_EQ(menu.Sounds().back(), GameSounds::buttonClick);
    }
    EXPECT_EQ(menu.Screens(), Screens{"SettingsScreen"}) << "the screen stays open";
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitch, ::testing::ValuesIn(kSwitches));

// Checks the effect on the playing music and not just the stored value: the volume must follow in
// the same press, from 1 to 0 and back, with no time run in between.
TEST(SettingsScreen, TheMusicSwitchTurnsTheMusicDownAndUp) {
    MenuFixture menu;
    BGMusicController* music = BGMusicController::Instance(menu.world());
    ASSERT_TRUE(music && music->source);
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    EXPECT_EQ(music->source->volume(), 1);
    ASSERT_TRUE(menu.Press("ButtonSettingsMusic"));
    EXPECT_FALSE(menu.settings().IsMusicOn());
    EXPECT_EQ(music->source->volume(), 0);
    ASSERT_TRUE(menu.Press("ButtonSettingsMusic"));
    EXPECT_TRUE(menu.settings().IsMusicOn());
    EXPECT_EQ(music->source->volume(), 1);
}

TEST(SettingsScreen, SupportReplacesTheSettingsWithTheForm) {
    MenuFixture menu;
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonSettingsSupport"));
    EXPECT_EQ(menu.Screens(), Screens{"SupportScreen"});
    menu.RunFor(1);
    // Screens() drops the settings as soon as the press is handled, but the object stays active
    // while it slides. That is why this check comes after a second has passed.
    EXPECT_FALSE(menu.panels().settingsScreen->activeSelf()) << "hidden once slid out";
    ASSERT_TRUE(menu.Press("ButtonSupportScreenX"));
    EXPECT_EQ(menu.Sounds().back(), GameSounds::closePopup);
    EXPECT_EQ(menu.Screens(), Screens{});
}

// --- the support form -----------------------------------------------------------------------

void TapOn(MenuFixture& menu, const platform::Ref<platform::InputField>& field) {
    // Taps a point on the screen, the middle of the field, where Press goes by a button's name.
    // The form must have finished sliding in first, or the rectangle is read while it is still
    // moving.
    const platform::Rect r =
        field->gameObject()->GetComponent<platform::RectTransform>()->worldRect();
    menu.run().Tap(r.Center());
}

TEST(SupportForm, WhatThePlayerTypesGoesToTheMailAndTheFormStays) {
    MenuFixture menu;
    MailRecord& mail = RecordMail(menu);
    MenuPanels& p = menu.panels();
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    ASSERT_TRUE(menu.Press("ButtonSettingsSupport"));
    menu.RunFor(1);
    const auto placeholderShown = [](const platform::Ref<platform::InputField>& f) {
        return f->placeholder->isActiveAndEnabled();
    };
    EXPECT_TRUE(placeholderShown(p.supportReplyEmail));
    EXPECT_TRUE(placeholderShown(p.supportMessage));

    TapOn(menu, p.supportReplyEmail);
    EXPECT_TRUE(p.supportReplyEmail->isFocused());
    menu.run().Text("me@example.orgx");
    menu.run().Key(platform::Input::Backspace);
    menu.run().Step();
    EXPECT_EQ(p.supportReplyEmail->text(), "me@example.org");
    EXPECT_FALSE(placeholderShown(p.supportReplyEmail));
    // The field's value and the text drawn for it are separate, so both are checked.
    EXPECT_EQ(p.supportReplyEmail->textComponent->text, "me@example.org");

    TapOn(menu, p.supportMessage);
    EXPECT_FALSE(p.supportReplyEmail->isFocused()) << "a tap on the other field moves the focus";
    // One frame's typing comes before its keys.
    menu.run().Text("The wheel froze.");
    menu.run().Step();
    // Enter gets a frame of its own. Queued together with "Level 12." it would be applied after
    // that text, and the line break would land at the end instead of between the two sentences.
    menu.run().Key(platform::Input::Enter);
    menu.run().Step();
    menu.run().Text("Level 12.");
    menu.run().Step();
    EXPECT_EQ(p.supportMessage->text(), "The wheel froze.\nLevel 12.");

    ASSERT_TRUE(menu.Press("ButtonSupportScreenSendMail"));
    ASSERT_EQ(mail.support.size(), 1u);
    EXPECT_EQ(mail.support[0].first, "me@example.org");
    EXPECT_EQ(mail.support[0].second, "The wheel froze.\nLevel 12.");
    EXPECT_EQ(menu.Screens(), Screens{"SupportScreen"});
}

// The mail isn't replaced here, so the menu's own one runs and its result shows up among the
// opened addresses. The rfind call with position 0 is a prefix test: it gives 0 when the address
// starts with "mailto:". The check for an empty list must come first, since back() on an empty
// vector is undefined.
TEST(SupportForm, SendingOpensTheSupportMailAndKeepsTheForm) {
    MenuFixture menu;
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    ASSERT_TRUE(menu.Press("ButtonSettingsSupport"));
    ASSERT_TRUE(menu.Press("ButtonSupportScreenSendMail"));
    ASSERT_FALSE(menu.run().openedUrls().empty());
    EXPECT_EQ(menu.run().openedUrls().back().rfind("mailto:", 0), 0u)
        << menu.run().openedUrls().back();
    EXPECT_EQ(menu.Screens(), Screens{"SupportScreen"});
}

// --- the rate panel -------------------------------------------------------------------------

struct OfferCase {
    int activeLevel;
    // Without a value the fixture sets no remote level and the built-in one applies.
    std::optional<int> remoteFirstLevel;
    bool offered;
    friend void PrintTo(const OfferCase& c, std::ostream* os) {
        *os << "level " << c.activeLevel << ", first rating level "
            << (c.remoteFirstLevel ? std::to_string(*c.remoteFirstLevel) : "default");
    }
};

class RateOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RateOffer, OfferedFromTheFirstRatingLevelOn) {
    const OfferCase& c = GetParam();
    MenuFixture menu({.storedInts = {{"active_level", c.activeLevel}},
                      .remoteFirstRatingLevel = c.remoteFirstLevel});
    EXPECT_EQ(menu.Screens(), c.offered ? Screens{"RatePanel"} : Screens{});
}

// The cases sit on both sides of each limit. With the default, level 5 gets no offer and level 6
// does. A remote 3 lowers the limit, so 2 is refused and 3 accepted; a remote 9 raises it, so 7 is
// refused although it is past the default.
INSTANTIATE_TEST_SUITE_P(
    Levels, RateOffer,
    ::testing::Values(OfferCase{1, std::nullopt, false}, OfferCase{5, std::nullopt, false},
                      OfferCase{6, std::nullopt, true}, OfferCase{40, std::nullopt, true},
                      OfferCase{2, 3, false}, OfferCase{3, 3, true}, OfferCase{7, 9, false}));

class RateClose : public ::testing::TestWithParam<const char*> {};

// Runs once for the X and once for the rate button pressed without stars, as both must end the
// offer for good. Entering the map again without closing must not count as an answer.
TEST_P(RateClose, OfferedAtEveryMapVisitUntilClosedOnce) {
    MenuFixture menu({.storedInts = {{"active_level", 6}}});
    ASSERT_EQ(menu.Screens(), Screens{"RatePanel"});
    menu.EnterMap();
    ASSERT_EQ(menu.Screens(), Screens{"RatePanel"}) << "not closed yet: offered again";
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press(GetParam()));
    EXPECT_EQ(menu.Screens(), Screens{});
    EXPECT_FALSE(menu.settings().IsShowRatePanel());
    // Two visits, so that an offer skipped once and then shown again would be caught.
    for (int visit = 0; visit < 2; ++visit) {
        menu.EnterMap();
        EXPECT_EQ(menu.Screens(), Screens{}) << "visit " << visit;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateClose,
                         ::testing::Values("ButtonRatePopupX", "ButtonRatePopupRateUs"));

struct RatingCase {
    // 0 means that no star is pressed before the rate button.
    int stars;
    bool storeListing;
    bool feedbackMail;
    friend void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.stars << " stars"; }
};

class Rating : public ::testing::TestWithParam<RatingCase> {};

// Level 9 is past the default first rating level, so the panel is already up when the menu is
// ready and no press is needed to open it.
TEST_P(Rating, TheChosenStarsDecideWhatOpens) {
    const RatingCase& c = GetParam();
    MenuFixture menu({.storedInts = {{"active_level", 9}}});
    MailRecord& mail = RecordMail(menu);
    MenuPanels& p = menu.panels();
    menu.RunFor(1);
    if (c.stars > 0) {
        ASSERT_TRUE(menu.Press("ButtonStar" + std::to_string(c.stars)));
    }
    EXPECT_EQ(p.rateStarNo, c.stars);
    platform::GameObject* bg = p.ratePanel->Find("BG");
    ASSERT_NE(bg, nullptr);
    // Stars fill from the left up to the chosen one: with 3 chosen, stars 1 to 3 are full and 4
    // and 5 empty. With 0 all five stay empty.
    for (int i = 1; i <= 5; ++i) {
        const auto* star =
            bg->Find("ButtonStar" + std::to_string(i))->GetComponent<platform::Image>();
        EXPECT_EQ(star->sprite, i <= c.stars ? p.ratePopupStarFull : p.ratePopupStarEmpty)
            << "star " << i;
    }
    ASSERT_TRUE(menu.Press("ButtonRatePopupRateUs"));
    // Compares the whole list, so an address opened by mistake fails the low ratings, and a
    // listing opened twice fails the high ones.
    EXPECT_EQ(menu.run().openedUrls(),
              c.storeListing
                  ? std::vector<std::string>{"market://details?id=" + build_settings::PackageId()}
                  : std::vector<std::string>{});
    EXPECT_EQ(mail.feedback, c.feedbackMail ? 1 : 0);
    EXPECT_EQ(menu.Screens(), Screens{});
    EXPECT_EQ(menu.Sounds().back(), GameSounds::closePopup);
    menu.EnterMap();
    EXPECT_EQ(menu.Screens(), Screens{}) << "closed for good";
}

// 3 is the highest rating that leads to the mail and 4 the lowest that leads to the store. 0 leads
// to neither but still closes the panel.
INSTANTIATE_TEST_SUITE_P(Stars, Rating,
                         ::testing::Values(RatingCase{0, false, false}, RatingCase{1, false, true},
                                           RatingCase{3, false, true}, RatingCase{4, true, false},
                                           RatingCase{5, true, false}));

// The last star pressed wins: 5 and then 2 counts as 2, so the mail opens and the store doesn't.
TEST(Rating, AStarCanBeTakenBackBeforeRating) {
    MenuFixture menu({.storedInts = {{"active_level", 6}}});
    MailRecord& mail = RecordMail(menu);
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonStar5"));
    ASSERT_TRUE(menu.Press("ButtonStar2"));
    ASSERT_TRUE(menu.Press("ButtonRatePopupRateUs"));
    EXPECT_TRUE(menu.run().openedUrls().empty());
    EXPECT_EQ(mail.feedback, 1);
}

TEST(Rating, TheStoreListingIsThePackageOfThisBuild) {
    EXPECT_EQ(build_settings::StoreListingUrl(),
              "market://details?id=" + build_settings::PackageId());
    const std::string id = build_settings::PackageId();
    EXPECT_NE(id.find('.'), std::string::npos);
    EXPECT_EQ(
        id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_."),
        std::string::npos);
}

// --- the social account ---------------------------------------------------------------------

TEST(SocialScreens, WithoutASocialServiceTheLoginFailsAndSaysWhy) {
    platform::LogCapture log;
    MenuFixture menu;
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    EXPECT_EQ(menu.Screens(), (Screens{"SettingsScreen", "FacebookConnectionFailedScreen"}));
    EXPECT_EQ(menu.panels().facebookConnectionFailedText->text,
              "Facebook is not available in this version.");
    EXPECT_TRUE(log.Contains("no social service in this build"));
    ASSERT_TRUE(menu.Press("ButtonFacebookConnectionFailedScreenX"));
    EXPECT_EQ(menu.Screens(), Screens{"SettingsScreen"});
    EXPECT_EQ(menu.side().facebookButtonText->text, "Connect");
}

struct LoginCase {
    const char* name;
    platform::LoginResult answer;
    // Listed without the settings screen, which stays open underneath and is put in front by the
    // test.
    Screens screens;  // after the answer
    // Empty means that no failure screen is expected and its text isn't checked.
    std::string failedText;
    friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class SocialLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(SocialLogin, TheAnswerShowsItsScreen) {
    const LoginCase& c = GetParam();
    MenuFixture menu({.socialProvider = true});
    // The answer has to be set before the login button is pressed, as the press is what asks for
    // it.
    menu.social()->SetLoginAnswer(c.answer);
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    menu.RunFor(0.1);
    ASSERT_EQ(menu.social()->logins().size(), 1u);
    EXPECT_EQ(menu.social()->logins()[0],
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    Screens expected{"SettingsScreen"};
    expected.insert(expected.end(), c.screens.begin(), c.screens.end());
    EXPECT_EQ(menu.Screens(), expected);
    if (!c.failedText.empty()) {
        EXPECT_EQ(menu.panels().facebookConnectionFailedText->text, c.failedText);
    }
}

// The error case expects the panels' fixed text, not the service's "network down". Cancelling
// shows no screen at all and leaves the player in the settings.
INSTANTIATE_TEST_SUITE_P(Answers, SocialLogin,
                         ::testing::Values(LoginCase{"logged in",
                                                     {false, "", "42", {"public_profile"}},
                                                     {"FacebookConnectedScreen"},
                                                     ""},
                                           LoginCase{"error",
                                                     {false, "network down", "", {}},
                                                     {"FacebookConnectionFailedScreen"},
                                                     MenuPanels::kConnectionFailedText},
                                           LoginCase{"cancelled", {true, "", "", {}}, {}, ""}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so "logged in" becomes "loggedin".
                             // Names must stay different from each other once the spaces are gone.
                             std::string n = info.param.name;
                             std::erase(n, ' ');
                             return n;
                         });

TEST(SocialScreens, LoggedInTheButtonOpensTheAccountAndLogOutClosesItAfterASecond) {
    MenuFixture menu({.socialProvider = true});
    // Being logged in before the press is what makes the same button open the account instead of
    // starting a login.
    menu.social()->SetLoggedIn(true);
    {
        platform::WorldScope scope(menu.world());
        menu.settings().SetFacebookInfo("Mia", "42");
    }
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));
    EXPECT_EQ(menu.Screens(), (Screens{"SettingsScreen", "FacebookScreen"}));
    EXPECT_EQ(menu.panels().facebookNameText->text, "Mia");
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonFacebookInvite"));
    menu.RunFor(0.1);
    EXPECT_EQ(menu.social()->requests(), std::vector<std::string>{"Come play this great game!"});

    ASSERT_TRUE(menu.Press("ButtonFacebookLogOut"));
    EXPECT_FALSE(menu.social()->IsLoggedIn());
    EXPECT_EQ(menu.side().facebookButtonText->text, "Connect") << "the side panel follows";
    // The logout itself takes effect at once, while the screen closes later. Half a second in it
    // must still be there; another 0.6 brings the total to 1.1, just past the second.
    menu.RunFor(0.5);
    EXPECT_EQ(menu.Screens(), (Screens{"SettingsScreen", "FacebookScreen"}));
    menu.RunFor(0.6);
    EXPECT_EQ(menu.Screens(), Screens{"SettingsScreen"});
}

// --- the back key ---------------------------------------------------------------------------

TEST(MenuBackKey, ClosesTheTopMostPanelFirst) {
    MenuFixture menu({.storedInts = {{"active_level", 6}}});
    MenuPanels& p = menu.panels();
    menu.RunFor(1);
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    ASSERT_TRUE(menu.Press("ButtonFacebookLogin"));  // fails: no social service
    // The list follows how the panels lie over each other, not when they were opened: the rate
    // panel was up before the settings and still comes after them. The back key takes them from
    // the end of this list.
    ASSERT_EQ(menu.Screens(),
              (Screens{"SettingsScreen", "RatePanel", "FacebookConnectionFailedScreen"}));
    const Screens after[] = {{"SettingsScreen", "RatePanel"}, {"SettingsScreen"}, {}};
    for (const Screens& left : after) {
        EXPECT_TRUE(p.CloseTopScreen());
        EXPECT_EQ(menu.Screens(), left);
    }
    // False tells the caller that the key closed nothing here.
    EXPECT_FALSE(p.CloseTopScreen()) << "nothing left to close";
    EXPECT_FALSE(menu.settings().IsShowRatePanel()) << "closed by the back key is closed";
}

// Showing and active are two different things: once the close starts the screen no longer counts
// as showing, though its object stays active until the slide ends.
TEST(MenuBackKey, TheSettingsScreenCountsAsShowingUntilItsCloseStarts) {
    MenuFixture menu;
    MenuPanels& p = menu.panels();
    EXPECT_FALSE(p.SettingsScreenShowing());
    ASSERT_TRUE(menu.Press("ButtonSettings"));
    EXPECT_TRUE(p.SettingsScreenShowing());
    ASSERT_TRUE(menu.Press("ButtonSettingsX"));
    EXPECT_FALSE(p.SettingsScreenShowing()) << "sliding out";
    EXPECT_TRUE(p.settingsScreen->activeSelf());
    // Reopened before it is out: it comes back and stays.
    p.ButtonSettings();
    // Long enough for the interrupted slide-out to have ended, so a close left pending from the X
    // would have hidden the reopened screen by now.
    menu.RunFor(1.5);
    EXPECT_TRUE(p.SettingsScreenShowing());
    EXPECT_TRUE(p.settingsScreen->activeSelf());
}

}  // namespace
}  // namespace bonbrio::testing
