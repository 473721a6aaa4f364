// The simulator on the map: typing into the panels' and dialogs' fields, the rewards' videos,
// and what map snapshots tell of the chest, the wheel, the login, the notifications and links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/json.h"
#include "sim/scenario.h"
#include "sim/simulator.h"

namespace {

using bonbrio::sim::Scenario;
using bonbrio::sim::Simulator;
using bonbrio::sim::SimulatorOptions;
using bonbrio::sim::Step;
using platform::OrderedJson;

// These helpers build one step each and set only the fields that its kind uses.
Step Button(const std::string& name) {
    Step s;
    s.kind = Step::Kind::Button;
    s.button = name;
    return s;
}

// The field is the name of the input field on the screen, which must be shown when the step runs.
Step Typed(const std::string& field, const std::string& text) {
    Step s;
    s.kind = Step::Kind::Text;
    s.field = field;
    s.text = text;
    return s;
}

// Lets the game run on for this many seconds, which the tests need wherever a result comes only
// after an animation or a reply.
Step Wait(double seconds) {
    Step s;
    s.kind = Step::Kind::Wait;
    s.seconds = seconds;
    return s;
}

// One map play: starts the map with these stored values and plays steps one by one.
struct MapPlay {
    // Without arguments the map starts with no stored values but the accepted terms, and with
    // rewarded videos that pay at once.
    explicit MapPlay(std::map<std::string, std::variant<int, bool, std::string>> settings = {},
                     bool instantVideos = true) {
        SimulatorOptions options;
        options.resourceRoot = BONBRIO_RESOURCE_DIR;
        options.instantRewardedVideos = instantVideos;
        sim = std::make_unique<Simulator>(options);
        Scenario scenario;
        scenario.scene = "MainMenu";
        scenario.seed = 5;
        scenario.settings = std::move(settings);
        // Set after the caller's values, so it wins over them. Otherwise the terms card would be
        // listed at the start, as the last test shows.
        scenario.settings["terms_privacy_accepted"] = true;
        std::string fault;
        started = sim->Start(scenario, fault);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed start
        // is reported here and kept in started.
        EXPECT_TRUE(started) << fault;
    }
    // Plays the steps; the fault of the first that cannot be played, else empty.
    std::string Play(const std::vector<Step>& steps) {
        // Stops at the first fault. The steps before it have taken effect and the ones after it
        // are not run, so a test that goes on after a fault starts from that state.
        for (const Step& s : steps) {
            std::string fault;
            if (!sim->Run(s, fault))
                return fault;
        }
        return "";
    }
    OrderedJson Now() { return sim->Snapshot(0); }
    // Returns the stored value as JSON text, so a string comes with its quotes, as in "\"Candy Fan
    // Jo\"". A key that is not stored gives an empty string.
    std::string Stored(const std::string& key) {
        const OrderedJson s = Now()["stored"];
        return s.contains(key) ? s[key].dump() : "";
    }
    bool Shows(const std::string& screen) {
        // The snapshot is kept in a local because a range-for over a member of the temporary would
        // outlive the temporary itself.
        const OrderedJson now = Now();
        for (const auto& name : now["screens"])
            if (name == screen)
                return true;
        return false;
    }

    std::unique_ptr<Simulator> sim;
    bool started = false;
};

TEST(SimulatorText, TypesIntoTheShownFieldAsAPlayerDoes) {
    struct Case {
        const char* what;
        std::string typed;
        std::string expectedInLink;  // the reply address as the mail link carries it
    };
    // The expected parts are percent-encoded: %3A is a colon, %40 an at sign and %0D%0A the line
    // end. In the second case the typed break is gone and the rest joins the address; in the
    // third, 300 letters are cut to 254.
    const std::vector<Case> cases = {
        {"plain", "me@x.io", "Reply%20Email%3A%20me%40x.io%0D%0A"},
        {"a line break is no part of a one-line field", "me@x.io\nBcc: evil@x.io",
         "Reply%20Email%3A%20me%40x.ioBcc%3A%20evil%40x.io%0D%0A"},
        {"cut at the field's limit", std::string(300, 'a'),
         "Reply%20Email%3A%20" + std::string(254, 'a') + "%0D%0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapPlay map;
        // The order matters: the two fields can be typed into only once the settings and then the
        // support form are open.
        ASSERT_EQ(map.Play({Button("ButtonSettings"), Button("ButtonSettingsSupport"),
                            Typed("ReplyEmail", c.typed), Typed("Message", "Hello\nthere"),
                            Button("ButtonSupportScreenSendMail")}),
                  "");
        const std::string link = map.Now()["last_link"].get<std::string>();
        EXPECT_TRUE(link.starts_with("mailto:")) << link;
        // The message field takes several lines, so its break is kept and written as %0D%0A,
        // unlike the break in the address.
        EXPECT_NE(link.find("&body=Hello%0D%0Athere________"), std::string::npos) << link;
        EXPECT_NE(link.find(c.expectedInLink), std::string::npos) << link;
        EXPECT_EQ(link.find('\n'), std::string::npos);
    }
}

TEST(SimulatorText, TypingAddsToTheFieldAndTheLoginTakesTheName) {
    MapPlay map;
    // Opens the login dialog only; the name is typed in a second round, so the dialog can be
    // checked in between.
    ASSERT_EQ(map.Play({Button("ButtonSettings"), Button("ButtonFacebookLogin")}), "");
    EXPECT_TRUE(map.Shows("SocialLogin"));
    // The dialog offers the demo name; typing goes on after it, up to the name's limit.
    ASSERT_EQ(map.Play({Typed("NameField", " Jo"), Button("ButtonSocialLogIn"), Wait(1)}), "");
    EXPECT_EQ(map.Now()["logged_in"], true);
    EXPECT_EQ(map.Stored("facebook_name"), "\"Candy Fan Jo\"");
}

TEST(SimulatorText, AFieldNotShownIsAFault) {
    MapPlay map;
    // The support form is closed: its field is not there to type in.
    EXPECT_NE(map.Play({Typed("ReplyEmail", "x")}).find("no shown input field has that name"),
              std::string::npos);
    // Here the form is open but has no field of this name. The fault names the step and the field,
    // so the faulty line of a scenario can be found.
    EXPECT_NE(
        map.Play({Button("ButtonSettings"), Button("ButtonSettingsSupport"), Typed("Nowhere", "x")})
            .find("text \"Nowhere\""),
        std::string::npos);
}

TEST(SimulatorText, TheStepIsReadFromTheScenario) {
    std::string error;
    // In a raw string the \n stays two characters, which the JSON parser then turns into the line
    // break expected below.
    const auto s = bonbrio::sim::ParseScenario(
        R"({"scene": "MainMenu", "seed": 1, "steps": [{"text": ["Message", "a\nb"]}]})", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->steps.size(), 1u);
    EXPECT_EQ(s->steps[0].field, "Message");
    EXPECT_EQ(s->steps[0].text, "a\nb");
    // The step needs a pair of strings with a non-empty field name. These are a missing text, an
    // empty name, a bare string and a name that is a number.
    for (const char* bad : {R"(["Message"])", R"(["", "x"])", R"("x")", R"([1, "x"])"}) {
        const std::string text =
            std::string(R"({"scene": "MainMenu", "seed": 1, "steps": [{"text": )") + bad + "}]}";
        EXPECT_FALSE(bonbrio::sim::ParseScenario(text, error)) << bad;
        EXPECT_NE(error.find("\"text\" must be"), std::string::npos) << error;
    }
}

TEST(SimulatorVideos, InstantVideosPayTheWheelsAndTheChestsDoubles) {
    // The same presses are made with both kinds of video, so the payment can only come from the
    // video having been watched.
    for (const bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "instant videos" : "videos play");
        // A countdown stored long ago: the wheel is ready and its spin costs a video.
        MapPlay map({{"active_level", 9},
                     {"show_rate_panel", false},
                     {"chest_star_count", 20},
                     {"candy_wheel_timer_start_time", "2025,12,31,0,0,0"}},
                    instant);
        // Taken before the chest is opened, as the prize is checked against it.
        const int coins = map.Now()["coins"].get<int>();
        ASSERT_EQ(map.Play({Button("ButtonChest"), Button("ButtonChestWatchRVFor2x"), Wait(1)}),
                  "");
        if (!instant) {
            // The video plays its seconds; nothing is paid before it was watched.
            EXPECT_EQ(map.Now()["chest_stars"], 20);
            EXPECT_EQ(map.Now()["coins"], coins);
            continue;
        }
        // The same button is pressed a second time to collect. After that the 20 stars are spent
        // and the coins have grown; the exact prize is left open.
        ASSERT_EQ(map.Play({Button("ButtonChestWatchRVFor2x"), Wait(2)}), "");
        EXPECT_EQ(map.Now()["chest_stars"], 0);
        EXPECT_GT(map.Now()["coins"].get<int>(), coins);
        // Twelve seconds let the wheel come to rest before the doubling button is pressed.
        ASSERT_EQ(map.Play({Button("ButtonCandyWheel"), Button("ButtonSpinWithVideo"), Wait(12)}),
                  "");
        EXPECT_TRUE(map.Shows("CandyWheelScreen"));
        ASSERT_EQ(map.Play({Button("ButtonSpinWatchRVFor2x"), Wait(1),
                            Button("ButtonSpinWatchRVFor2x"), Wait(2)}),
                  "");
        EXPECT_FALSE(map.Shows("CandyWheelScreen")) << "the doubled prize was collected";
        // The paid spin starts the countdown again. It runs for 7200 seconds, and the bound leaves
        // room for the seconds played since.
        EXPECT_GT(map.Now()["wheel_remaining"].get<double>(), 7000);
    }
}

TEST(SimulatorMapSnapshot, TheFirstSpinIsFreeAndStartsTheCountdown) {
    // No start time is stored, unlike in the test above, so the wheel has not been spun yet and
    // the same button spins for free.
    MapPlay map({{"active_level", 8}}, false);
    EXPECT_LE(map.Now()["wheel_remaining"].get<double>(), 0) << "ready before any prize";
    // No video is needed: without instant videos a paid spin would not start.
    ASSERT_EQ(map.Play({Button("ButtonCandyWheel"), Button("ButtonSpinWithVideo"), Wait(12),
                        Button("ButtonCollect"), Wait(2)}),
              "");
    const double left = map.Now()["wheel_remaining"].get<double>();
    // The steps wait 14 seconds in all, yet fewer than 10 may be gone from the 7200. The countdown
    // therefore starts with the prize and not with the press that spins the wheel.
    EXPECT_GT(left, 7190);
    EXPECT_LE(left, 7200);
}

TEST(SimulatorMapSnapshot, NotificationsFollowTheSwitch) {
    MapPlay map;
    const OrderedJson at = map.Now()["notifications"];
    ASSERT_EQ(at.size(), 2u) << "scheduled at the start";
    // 604800 seconds are 7 * 24 * 3600, one week; 0 means that the notification does not repeat.
    EXPECT_EQ(at[0]["repeat"], 604800.0);
    EXPECT_EQ(at[1]["repeat"], 0.0);
    // 2026-01-01 is a Thursday: the weekly one on Saturday 18:55, the other Friday 18:55.
    EXPECT_EQ(at[0]["fire_at"], 1767466500);
    // Midnight UTC on 1 January 2026 is 1767225600. Adding 154500 seconds, 42 hours 55 minutes,
    // gives Friday 18:55, and 86400 more give the Saturday above.
    EXPECT_EQ(at[1]["fire_at"], 1767380100);
    EXPECT_FALSE(at[0]["message"].get<std::string>().empty());
    // Turning the switch off removes both notifications, and pressing it again schedules both
    // anew. The settings stay open in between, so the second press needs no way back to them.
    ASSERT_EQ(map.Play({Button("ButtonSettings"), Button("ButtonSettingsNotification")}), "");
    EXPECT_TRUE(map.Now()["notifications"].empty());
    ASSERT_EQ(map.Play({Button("ButtonSettingsNotification")}), "");
    EXPECT_EQ(map.Now()["notifications"].size(), 2u);
}

TEST(SimulatorMapSnapshot, LinksLoginChestAndScreensShowAsTheyChange) {
    MapPlay map({{"active_level", 6}, {"chest_star_count", 7}});
    // This is a copy from the start and does not follow the game, so the later checks take new
    // snapshots.
    OrderedJson s = map.Now();
    EXPECT_TRUE(s["last_link"].is_null());
    EXPECT_EQ(s["logged_in"], false);
    EXPECT_EQ(s["chest_stars"], 7);
    EXPECT_TRUE(map.Shows("RatePanel"));
    // The rate panel is answered first; then the side panel is opened from the map.
    ASSERT_EQ(map.Play({Button("ButtonStar4"), Button("ButtonRatePopupRateUs")}), "");
    EXPECT_TRUE(map.Now()["last_link"].get<std::string>().starts_with("market://details?id="));
    ASSERT_EQ(map.Play({Button("ButtonSidePanel")}), "");
    EXPECT_TRUE(map.Shows("SidePanel"));
    ASSERT_EQ(map.Play({Button("ButtonFacebookLogin"), Button("ButtonSocialLogIn"), Wait(1)}), "");
    EXPECT_EQ(map.Now()["logged_in"], true);
    // The connected screen stands in front of the panel until its continue.
    EXPECT_EQ(map.Play({Button("ButtonFacebookInvite")}),
              R"(button "ButtonFacebookInvite": covered by "BG")");
    ASSERT_EQ(
        map.Play({Button("ButtonFacebookConnectedScreenContinue"), Button("ButtonFacebookInvite")}),
        "");
    EXPECT_TRUE(map.Shows("SocialFriendPicker"));
    // Sending the invitation brings up the reward screen after a moment, but the coins are paid
    // only by its collect button.
    ASSERT_EQ(map.Play({Button("ButtonSocialFriend1"), Button("ButtonSocialSend"), Wait(1)}), "");
    EXPECT_TRUE(map.Shows("CollectInviteCoinScreen"));
    // Read after the screen has appeared and before collecting, so the difference is the
    // invitation's 5 coins alone.
    const int coins = map.Now()["coins"].get<int>();
    ASSERT_EQ(map.Play({Button("collectInviteCoinScreenCollect")}), "");
    EXPECT_EQ(map.Now()["coins"].get<int>(), coins + 5);
}

// Starts the simulator directly, because MapPlay stores the terms as accepted and would hide the
// card.
TEST(SimulatorMapSnapshot, TheTermsCardIsListedUntilAccepted) {
    SimulatorOptions options;
    options.resourceRoot = BONBRIO_RESOURCE_DIR;
    Simulator sim(options);
    Scenario scenario;
    scenario.scene = "MainMenu";
    std::string fault;
    ASSERT_TRUE(sim.Start(scenario, fault)) << fault;
    // Takes a new snapshot at each call, so the same check works before and after the press.
    auto listed = [&] {
        const OrderedJson now = sim.Snapshot(0);
        for (const auto& name : now["screens"])
            if (name == "TermsScreen")
                return true;
        return false;
    };
    EXPECT_TRUE(listed());
    ASSERT_TRUE(sim.Run(Button("ButtonAccept"), fault)) << fault;
    EXPECT_FALSE(listed());
}

}  // namespace
