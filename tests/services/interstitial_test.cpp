// The banner and the interstitial: set up 5 s after start, the interstitial on every
// this-many-th won level once it has loaded, game time and music stopped while it shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/services.h"
#include "services/admob_controller.h"
#include "services/firebase_controller.h"
#include "services_fixture.h"

namespace bonbrio {
namespace {

// A services world with scripted banner and interstitial providers, so ads load, show and close
// without a network. A test first calls StartRemote if it wants remote values, then StartAds, then
// lets the set-up delay pass; only after that does WinLevel stand for a won level. The pointers
// give tests the providers' records, such as the ads created and how often each was shown.
class AdsWorld : public testing::ServicesWorld {
  public:
    AdsWorld() {
        // An empty scene under this name gives the banner test something to load.
        world().scenes().Register("MainMenu", [](platform::World&) {});
        interstitials = &platform::InstallService<platform::InterstitialService>(
            world(), std::make_unique<platform::ScriptedInterstitials>());
        interstitials->SetFill(true);
        banners = &platform::InstallService<platform::BannerAdService>(
            world(), std::make_unique<platform::ScriptedBannerAds>());
    }

    // The blanks around the default banner key are deliberate: the banner test expects plain
    // "banner-unit", so the controller has to trim it.
    void StartAds(const std::string& bannerKey = "  banner-unit ",
                  const std::string& interstitialKey = "interstitial-unit") {
        // The keys are set before any frame runs, well ahead of the delayed set-up that uses them.
        admob = world().CreateObject("AdmobController")->AddComponent<AdmobController>();
        admob->admobBannerKey = bannerKey;
        admob->admobInterstitialKey = interstitialKey;
        admob->appId = "app-id";
    }
    void StartRemote(platform::Json values) {
        auto& remote = platform::InstallService<platform::RemoteConfigProvider>(
            world(), std::make_unique<platform::ScriptedRemoteConfig>());
        remote.SetFetchResult(platform::FetchOutcome::Completed, std::move(values));
        world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
    }
    // A won level: the request after the success screen, then play goes on until the ad has
    // come and gone and the next one has loaded.
    bool WinLevel() {
        // The answer is taken before the frames run, because by their end the ad has closed and
        // the next has loaded.
        const bool shown = admob->InterstitialShow();
        run.Step(10);
        return shown;
    }

    platform::ScriptedInterstitials* interstitials = nullptr;
    platform::ScriptedBannerAds* banners = nullptr;
    AdmobController* admob = nullptr;
};

// AdsWorld itself is no test fixture, so looping tests can build a new one per case; this class
// joins the two for tests that need just one.
class InterstitialTest : public ::testing::Test, public AdsWorld {};

TEST(Interstitial, AnInterstitialShowsOnEveryThisManyThWonLevel) {
    struct Case {
        const char* name;
        bool remote;
        // The expected answer for each of seven wins in a row. At a count of 3 the third and sixth
        // show, two in all; at 1 all seven do.
        std::vector<bool> shown;
    } cases[] = {
        {"default 3", false, {false, false, true, false, false, true, false}},
        {"remote 1", true, {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld t;  // a fresh world per case
        if (c.remote)
            t.StartRemote({{"Interstitial_Level_Count", 1}});
        t.StartAds();
        // Half a second beyond the delay leaves time for the first ad to load.
        t.run.RunFor(AdmobController::kSetupDelaySeconds + 0.5);
        std::vector<bool> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            shown.push_back(t.WinLevel());
        EXPECT_EQ(shown, c.shown);
        int shows = 0;
        // Summed over all the ads created, since the showings may be spread over several of them.
        // This checks the provider's own record against the returned answers.
        for (const auto& ad : t.interstitials->created())
            shows += ad->shows;
        EXPECT_EQ(shows, c.remote ? 7 : 2);
    }
}

TEST_F(InterstitialTest, ARequestBeforeTheAdHasLoadedLeavesTheCountStanding) {
    StartRemote({{"Interstitial_Level_Count", 1}});
    StartAds();
    run.RunFor(AdmobController::kSetupDelaySeconds + 0.5);
    EXPECT_TRUE(admob->InterstitialShow());
    EXPECT_FALSE(admob->InterstitialShow()) << "the next one is still loading";
    // The showing above brought the count back to 0 and the refused request raised it to 1. It
    // stays there until an ad shows, which resets it below.
    EXPECT_EQ(admob->interstitialLevelCount(), 1);
    run.Step(10);
    EXPECT_TRUE(admob->InterstitialShow());
    EXPECT_EQ(admob->interstitialLevelCount(), 0);
}

TEST(Interstitial, GameTimeAndMusicStopWhileTheInterstitialShows) {
    // Both settings matter for the return: with music off the volume must still be 0 after the ad
    // closes, so simply restoring it to 1 would fail.
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        AdsWorld t;
        t.settings->SetMusicOnOff(musicOn);
        // The ad stays open until the test closes it, which allows time to pass while it shows.
        t.interstitials->SetAutoClose(false);
        t.StartRemote({{"Interstitial_Level_Count", 1}});
        t.StartAds();
        t.run.RunFor(AdmobController::kSetupDelaySeconds + 0.5);
        ASSERT_TRUE(t.admob->InterstitialShow());
        t.run.Step(2);
        EXPECT_EQ(t.world().time().timeScale, 0);
        EXPECT_EQ(t.musicVolume(), 0);
        const double gameTime = t.world().time().time;
        t.run.RunFor(3);
        EXPECT_EQ(t.world().time().time, gameTime) << "game time stands still";

        auto shown = t.interstitials->created().front();
        ASSERT_TRUE(shown->open);
        shown->Close();
        // No frame runs between Close and these checks, so time and music have to be restored
        // within the call itself.
        EXPECT_EQ(t.world().time().timeScale, 1);
        EXPECT_EQ(t.musicVolume(), musicOn ? 1 : 0);
        t.run.Step();
        EXPECT_GT(t.world().time().time, gameTime);
    }
}

TEST_F(InterstitialTest, TheBannerIsMadeHiddenFiveSecondsAfterStartAndOutlivesTheFirstScene) {
    platform::LogCapture log;
    StartAds();
    run.Step();
    // The banner made later is still expected to be hidden, so this early request must not be
    // remembered.
    admob->BannerShow();  // before the set-up: nothing to show
    world().scenes().LoadScene("MainMenu");
    // One frame and 4.5 s fall short of the 5 s delay; the further second crosses it. The scene
    // change in between must not lose the pending set-up.
    run.RunFor(AdmobController::kSetupDelaySeconds - 0.5);
    EXPECT_TRUE(banners->banners().empty());
    run.RunFor(1);
    ASSERT_EQ(banners->banners().size(), 1u);
    // The same banner object is watched through show and hide, so its flags reflect calls on that
    // one banner.
    const auto& banner = *banners->banners().front();
    EXPECT_EQ(banners->appId(), "app-id");
    EXPECT_EQ(banner.adUnitId, "banner-unit");
    EXPECT_EQ(banner.position, platform::AdPosition::Bottom);
    EXPECT_EQ(banner.size, platform::BannerSize::SmartBanner);
    EXPECT_EQ(banner.loads, 1);
    EXPECT_FALSE(banner.visible);
    admob->BannerShow();
    EXPECT_TRUE(banner.visible);
    admob->BannerHide();
    EXPECT_FALSE(banner.visible);
    admob->BannerSetup();
    EXPECT_EQ(banners->banners().size(), 1u) << "one banner for the run";
    EXPECT_TRUE(log.Contains("Banner Show......."));
    EXPECT_TRUE(log.Contains("Banner hide......."));
}

TEST_F(InterstitialTest, BlankAdUnitsSwitchTheAdsOff) {
    StartAds(" ", "");
    run.RunFor(AdmobController::kSetupDelaySeconds + 0.5);
    EXPECT_TRUE(banners->banners().empty());
    EXPECT_TRUE(interstitials->created().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(admob->InterstitialShow());
    // All three requests were counted although no ad could show, since only a showing resets the
    // count.
    EXPECT_EQ(admob->interstitialLevelCount(), 3);
}

}  // namespace
}  // namespace bonbrio
