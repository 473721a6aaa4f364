// The remotely tuned values: defaults until a fetch replaces them, read from a JSON file on the
// desktop, narrowed to 32 bits, and the video counts and notification texts they serve.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "services/firebase_controller.h"
#include "services_fixture.h"

namespace bonbrio {
namespace {

using platform::Json;
using testing::TempDir;

// The scripted clocks return this instant, so the log lines with a fetch time can be compared word
// for word, and a throttle that ends 3600000 ms later reads as 01:00:00 on the same day.
constexpr std::int64_t kNowMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

// Every getter with its key and default.
struct Getter {
    const char* key;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    // Wrapping GetRVCount in one lambda per enum value gives it the same shape as the getters
    // without an argument.
    int (*read)(const FirebaseController&);
    int defaultValue;
};
// One row ties a remote key to the getter that must serve it and to the value served without a
// fetch. Several tests walk this table, so a new remote integer added here is covered for its
// default, its replacement and its independence from other keys at once.
const Getter kIntGetters[] = {
    {"firstFullScreenLevel",
     [](const FirebaseController& f) { return f.GetFirstFullScreenLevel(); }, 10},
    {"firstBannerLevel", [](const FirebaseController& f) { return f.GetFirstBannerLevel(); }, 6},
    {"firstRatingLevel", [](const FirebaseController& f) { return f.GetFirstRatingLevel(); }, 6},
    {"candyWheelActivationTimer",
     [](const FirebaseController& f) { return f.GetCandyWheelActivationTimer(); }, 120},
    {"local_notification_after_days",
     [](const FirebaseController& f) { return f.GetLocalNotifAfterDays(); }, 1},
    {"KeepPlay_RV_first",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::KeepPlayFirst); }, 1},
    {"KeepPlay_RV_second",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::KeepPlaySecond); }, 2},
    {"KeepPlay_RV_third",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::KeepPlayThird); }, 3},
    {"B_BubbleGum_RV",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::BubbleGum); }, 2},
    {"B_GummyBear_RV",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::GummyBear); }, 3},
    {"B_CandyCane_RV",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::CandyCane); }, 4},
    {"B_Lollipop_RV",
     [](const FirebaseController& f) { return f.GetRVCount(RVCountType::Lollipop); }, 5},
    {"B_Topping_RV", [](const FirebaseController& f) { return f.GetRVCount(RVCountType::Topping); },
     4},
    {"Spin_RV", [](const FirebaseController& f) { return f.GetRVCount(RVCountType::Spin2x); }, 2},
    {"Chest_RV", [](const FirebaseController& f) { return f.GetRVCount(RVCountType::Chest2x); }, 2},
    {"Chest_Coin_Min", [](const FirebaseController& f) { return f.GetChestCoinMin(); }, 5},
    {"Chest_Coin_Max", [](const FirebaseController& f) { return f.GetChestCoinMax(); }, 25},
    {"Spin_Coin_Reward", [](const FirebaseController& f) { return f.GetSpinCoinReward(); }, 25},
    {"Interstitial_Level_Count",
     [](const FirebaseController& f) { return f.GetInterstitialLevelCnt(); }, 3},
};
// Index i here goes with kDefaultMessages[i] and with the controller's field numbered i + 1, so
// the order of both arrays matters.
const char* const kMessageKeys[] = {"local_notification_message_1", "local_notification_message_2",
                                    "local_notification_message_3"};
// The first and third texts are equal on purpose of the check: with the defaults, a draw from the
// low range and one from the high range give the same message.
const std::string kDefaultMessages[] = {"Play the sweetest Match 3 Game!",
                                        "It is time to play Bonbrio!",
                                        "Play the sweetest Match 3 Game!"};

std::vector<std::string> Messages(const FirebaseController& f) {
    return {f.localNotifMessage1, f.localNotifMessage2, f.localNotifMessage3};
}

// The Start helpers share one order: install a provider, create the controller, then let the world
// run until the fetch has ended. A provider installed after the controller would leave the
// controller to start without it.
class RemoteConfigTest : public ::testing::Test {
  protected:
    void StartWithFile(const std::string& file) {
        platform::InstallService<platform::RemoteConfigProvider>(
            run.world(), std::make_unique<platform::FileRemoteConfig>(file, [] { return kNowMs; }));
        Start();
    }
    void StartWithValues(Json values) {
        // InstallService hands back the concrete scripted provider, so the outcome and values can
        // be set on it before Start creates the controller that fetches them.
        auto& remote = platform::InstallService<platform::RemoteConfigProvider>(
            run.world(), std::make_unique<platform::ScriptedRemoteConfig>([] { return kNowMs; }));
        remote.SetFetchResult(platform::FetchOutcome::Completed, std::move(values));
        Start();
    }
    // Used alone, this starts the controller with no provider in the world. A single step is too
    // short for a fetch to finish, as the test of the fetched file shows, hence the longer run.
    void Start() {
        firebase =
            run.world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
        run.RunFor(1);
    }
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before a provider opens it.
    void WriteFile(const std::string& file, const Json& values) {
        std::ofstream(file) << values.dump();
    }
    // Needs the controller to exist already. The checks are EXPECT, not ASSERT, so one run lists
    // each key that differs from its default.
    void ExpectDefaults() {
        for (const Getter& g : kIntGetters)
            EXPECT_EQ(g.read(*firebase), g.defaultValue) << g.key;
        EXPECT_EQ(Messages(*firebase), std::vector<std::string>(std::begin(kDefaultMessages),
                                                                std::end(kDefaultMessages)));
    }

    // Declared before the runner, so it is built first and destroyed last and also captures what
    // the world logs while it is set up and torn down.
    platform::LogCapture log;
    platform::HeadlessRunner run;
    TempDir dir;
    // The world's game object owns the controller; this pointer only observes it and stays null
    // until the controller is added.
    FirebaseController* firebase = nullptr;
};

TEST_F(RemoteConfigTest, WithoutAConfigurationFileEveryValueIsItsDefault) {
    // The folder is new and nothing is written to it, so the path names no file. A missing file
    // has to end as a failed fetch, not as a successful one with no values.
    StartWithFile(dir.File("remote_config.json"));
    ExpectDefaults();
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_FALSE(log.Contains("Fetch completed successfully!"));
}

TEST_F(RemoteConfigTest, AnUnreadableFileIsAFailedFetch) {
    const std::string file = dir.File("remote_config.json");
    // The pair before the cut is well formed, so this also shows that nothing is taken from a
    // broken file: Spin_RV must still read 2, not 7.
    std::ofstream(file) << "{\"Spin_RV\": 7,";  // cut short
    StartWithFile(file);
    ExpectDefaults();
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
}

TEST_F(RemoteConfigTest, AFetchedFileReplacesTheValuesItHolds) {
    Json values = Json::object();
    // The 19 rows get 100 to 118. These are distinct and equal to no default, not even the 120 of
    // candyWheelActivationTimer, so a stale value or two swapped keys fail the check.
    int n = 100;
    for (const Getter& g : kIntGetters)
        values[g.key] = n++;
    values[kMessageKeys[0]] = "Sweet one";
    values[kMessageKeys[1]] = "Sweet two";
    values[kMessageKeys[2]] = "Sweet three";
    const std::string file = dir.File("remote_config.json");
    WriteFile(file, values);

    // StartWithFile is not used here because it runs until the fetch is over, and this test has to
    // look at the values between the first step and the end of the fetch.
    platform::InstallService<platform::RemoteConfigProvider>(
        run.world(), std::make_unique<platform::FileRemoteConfig>(file, [] { return kNowMs; }));
    firebase = run.world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
    run.Step();
    ExpectDefaults();  // readers see the defaults until the fetch has completed
    run.RunFor(1);

    // Restarting at 100 and walking the table in the same order recomputes the number written for
    // each key.
    n = 100;
    for (const Getter& g : kIntGetters)
        EXPECT_EQ(g.read(*firebase), n++) << g.key;
    EXPECT_EQ(Messages(*firebase),
              (std::vector<std::string>{"Sweet one", "Sweet two", "Sweet three"}));
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready, last fetch time: 2026-01-01 00:00:00"));
}

TEST_F(RemoteConfigTest, AFileNamingSomeKeysKeepsTheOtherDefaults) {
    StartWithValues({{"Spin_RV", 4}, {"local_notification_message_2", "Come back!"}});
    EXPECT_EQ(firebase->GetRVCount(RVCountType::Spin2x), 4);
    EXPECT_EQ(firebase->localNotifMessage2, "Come back!");
    // Spin_RV is skipped because it now holds 4. The other rows prove that a partial answer is
    // merged over the defaults and does not reset missing keys to zero.
    for (const Getter& g : kIntGetters)
        if (std::string(g.key) != "Spin_RV") {
            EXPECT_EQ(g.read(*firebase), g.defaultValue) << g.key;
        }
    EXPECT_EQ(firebase->localNotifMessage1, kDefaultMessages[0]);
    EXPECT_EQ(firebase->localNotifMessage3, kDefaultMessages[2]);
}

// The kept value is the low half of the 64-bit number read as a signed int, with no clamping. 2^32
// + 7 loses its high bit and gives 7; 2^31 sets only the sign bit and gives INT_MIN; -(2^32) - 1
// has 32 low bits set and gives -1, the same as INT64_MAX.
TEST_F(RemoteConfigTest, WideIntegersKeepTheirLow32Bits) {
    struct Case {
        const char* key;
        std::int64_t remote;
        int kept;
    } cases[] = {
        {"Spin_RV", (std::int64_t{1} << 32) + 7, 7},
        {"Chest_RV", std::int64_t{1} << 31, INT_MIN},
        {"Chest_Coin_Min", -1, -1},
        {"Chest_Coin_Max", INT64_MAX, -1},
        {"Spin_Coin_Reward", -(std::int64_t{1} << 32) - 1, -1},
        {"Interstitial_Level_Count", (std::int64_t{5} << 32) + 2, 2},
        {"firstRatingLevel", std::int64_t{0xFFFFFFFF}, -1},
    };
    Json values = Json::object();
    for (const Case& c : cases)
        values[c.key] = c.remote;
    StartWithValues(values);
    // The getter is looked up by key, so a case must spell its key as kIntGetters does; without a
    // matching row the inner loop would check nothing.
    for (const Case& c : cases)
        for (const Getter& g : kIntGetters)
            if (std::string(g.key) == c.key) {
                EXPECT_EQ(g.read(*firebase), c.kept) << c.key << " = " << c.remote;
            }
}

// The position of a key in the list is the numeric value of its RVCountType, so reordering the
// enum means reordering the list. The remote counts 20 to 29 differ from the defaults and from the
// fallback of 1.
TEST_F(RemoteConfigTest, EachVideoCountTypeReadsItsOwnCountAndOthersGiveOne) {
    // Distinct remote counts, so a mixed-up mapping shows.
    const char* const keys[] = {"KeepPlay_RV_first", "KeepPlay_RV_second", "KeepPlay_RV_third",
                                "B_BubbleGum_RV",    "B_GummyBear_RV",     "B_CandyCane_RV",
                                "B_Lollipop_RV",     "B_Topping_RV",       "Spin_RV",
                                "Chest_RV"};
    Json values = Json::object();
    for (int i = 0; i < 10; ++i)
        values[keys[i]] = 20 + i;
    StartWithValues(values);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(firebase->GetRVCount(static_cast<RVCountType>(i)), 20 + i) << keys[i];
    // The values -1 and 10 sit just outside the valid range of 0 to 9, and the rest cover far and
    // extreme numbers. An unknown type must give one video, not zero and not a neighbour's count.
    for (int outside : {-1, 10, 11, 255, INT_MIN, INT_MAX})
        EXPECT_EQ(firebase->GetRVCount(static_cast<RVCountType>(outside)), 1) << outside;
}

TEST_F(RemoteConfigTest, TheMessageDrawSplitsAtAThirdAndTwoThirds) {
    StartWithValues({{"local_notification_message_1", "one"},
                     {"local_notification_message_2", "two"},
                     {"local_notification_message_3", "three"}});
    // The pairs around each limit pin down which side owns it: 0.3399 still gives the first text
    // while 0.34 gives the second, and 0.6699 gives the second while 0.67 gives the third. The
    // limits are these rounded decimals, not exact thirds.
    struct Case {
        float draw;
        const char* message;
    } cases[] = {{0.0f, "one"},    {0.3399f, "one"}, {0.34f, "two"},  {0.5f, "two"},
                 {0.6699f, "two"}, {0.67f, "three"}, {0.9f, "three"}, {0.99999f, "three"}};
    for (const Case& c : cases)
        EXPECT_EQ(firebase->LocalNotifMessageForDraw(c.draw), c.message) << c.draw;

    // Each call draws anew from the world's seeded random numbers.
    std::set<std::string> seen;
    // With each text holding about a third of the range, 200 even draws would miss one with a
    // chance near 0.67^200, so the set should hold the three texts.
    for (int i = 0; i < 200; ++i)
        seen.insert(firebase->GetLocalNotifMessage());
    EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
}

TEST_F(RemoteConfigTest, WithTheDefaultsTheMiddleThirdIsTheSecondText) {
    Start();  // no provider installed: as without a network
    ExpectDefaults();
    // These draws come from both outer ranges, which share one default text, so only the middle
    // range can be told apart.
    for (float r : {0.0f, 0.3399f, 0.67f, 0.99999f})
        EXPECT_EQ(firebase->LocalNotifMessageForDraw(r), "Play the sweetest Match 3 Game!") << r;
    for (float r : {0.34f, 0.5f, 0.6699f})
        EXPECT_EQ(firebase->LocalNotifMessageForDraw(r), "It is time to play Bonbrio!") << r;
}

TEST(RemoteConfigEndings, EachEndingOfTheFetchLeavesItsLogLinesAndOnlySuccessChangesValues) {
    using platform::DependencyStatus;
    using platform::FetchFailureReason;
    using platform::FetchInfo;
    using platform::FetchOutcome;
    using platform::LastFetchStatus;
    // Each case scripts one ending and gives the complete log it must leave. The throttle end is
    // one hour after the clock's time, which is why its line shows 01:00:00.
    struct Case {
        const char* name;
        DependencyStatus dependencies;
        FetchOutcome outcome;
        // Left empty when the case scripts no fetch details. The completed case then still logs
        // the clock's time, and the cancelled one reports an unknown reason.
        std::optional<FetchInfo> info;
        std::vector<std::string> lines;
        bool replaced;
    } cases[] = {
        {"dependencies missing",
         DependencyStatus::UnavailableMissing,
         FetchOutcome::Completed,
         {},
         {"Could not resolve all remote config dependencies: UnavailableMissing"},
         false},
        {"cancelled",
         DependencyStatus::Available,
         FetchOutcome::Cancelled,
         {},
         {"Fetching data...", "Fetch canceled.", "Fetch failed for unknown reason"},
         false},
        {"throttled",
         DependencyStatus::Available,
         FetchOutcome::Failed,
         FetchInfo{LastFetchStatus::Failure, FetchFailureReason::Throttled, 0, kNowMs + 3600000},
         {"Fetching data...", "Fetch encountered an error.",
          "Fetch throttled until 2026-01-01 01:00:00"},
         false},
        {"still pending",
         DependencyStatus::Available,
         FetchOutcome::Failed,
         FetchInfo{LastFetchStatus::Pending, FetchFailureReason::Invalid, 0, 0},
         {"Fetching data...", "Fetch encountered an error.", "Latest Fetch call still pending."},
         false},
        {"completed",
         DependencyStatus::Available,
         FetchOutcome::Completed,
         {},
         {"Fetching data...", "Fetch completed successfully!",
          "Remote data loaded and ready, last fetch time: 2026-01-01 00:00:00"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log, world and provider are new for each case, since the lines are compared as a whole
        // and a leftover from the case before would break the match.
        platform::LogCapture log;
        platform::HeadlessRunner run;
        auto& remote = platform::InstallService<platform::RemoteConfigProvider>(
            run.world(), std::make_unique<platform::ScriptedRemoteConfig>([] { return kNowMs; }));
        remote.SetDependencies(c.dependencies);
        // The value 9 is offered in each case, even the failing ones, so reading the default 2
        // afterwards proves that the outcome blocked it and not a lack of data.
        remote.SetFetchResult(c.outcome, {{"Spin_RV", 9}});
        remote.SetInfoAfterFetch(c.info);
        auto* f =
            run.world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
        run.RunFor(1);
        EXPECT_EQ(log.lines(), c.lines);
        // With dependencies missing the controller must stop before it asks for a fetch, not
        // merely ignore the result.
        EXPECT_EQ(remote.fetchCount(), c.dependencies == DependencyStatus::Available ? 1 : 0);
        EXPECT_EQ(f->GetRVCount(RVCountType::Spin2x), c.replaced ? 9 : 2);
        // Checked for failed endings too: the controller has to outlive scene changes however its
        // fetch went.
        EXPECT_TRUE(run.world().Find("FirebaseController")->survivesSceneLoad());
    }
}

}  // namespace
}  // namespace bonbrio
