// The desktop ad providers: a rewarded "video" on screen that rewards only when watched to the
// end, the simulator's switch that completes videos at once, and the interstitial overlay that
// holds game time until its close button is pressed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/admob_controller.h"
#include "services/desktop_ads.h"
#include "services/firebase_controller.h"
#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "services_fixture.h"

namespace bonbrio {
namespace {

// ServicesWorld is a base class, so its world is ready before the constructor body runs and
// outlives the members declared here.
class DesktopVideoTest : public ::testing::Test, public testing::ServicesWorld {
  protected:
    DesktopVideoTest() {
        // The world takes over the service; `video` only points at it and must not be deleted
        // here.
        video = &platform::InstallService<platform::RewardedVideoService>(
            world(), std::make_unique<DesktopRewardedVideo>(world()));
        const auto note = [this](const char* name) {
            // The callback takes any arguments, so one helper fits events with different
            // signatures. All of them write to one list, which is how their order can be compared.
            return [this, name](auto&&...) { events.push_back(name); };
        };
        subs.push_back(video->onOpened.Subscribe(note("opened")));
        subs.push_back(video->onStarted.Subscribe(note("started")));
        subs.push_back(video->onEnded.Subscribe(note("ended")));
        subs.push_back(video->onRewarded.Subscribe(note("rewarded")));
        subs.push_back(video->onClosed.Subscribe(note("closed")));
        subs.push_back(video->onShowFailed.Subscribe(note("failed")));
        // The controller is created after the video service is in place and the listeners are
        // attached, and the steps below let it start before a test asks for a video.
        ironSource =
            world().CreateObject("IronSourceController")->AddComponent<IronSourceController>();
        IronSourceController::SetRewardHandler(RewardType::Spin, ironSource, [this] { ++spins; });
        run.Step(2);
    }

    DesktopRewardedVideo* video = nullptr;
    IronSourceController* ironSource = nullptr;
    std::vector<platform::Subscription> subs;
    std::vector<std::string> events;
    int spins = 0;
};

TEST_F(DesktopVideoTest, OnlyAVideoWatchedToTheEndRewards) {
    using Events = std::vector<std::string>;
    struct Case {
        const char* name;
        // Seconds from the showing of the video to the press on its close button. It must be at
        // least 1, because one second has already run when the rest is waited for: 2 here leaves 1
        // more.
        double closeAfter;
        Events events;
        int spins;
    } cases[] = {
        {"watched to the end",
         DesktopRewardedVideo::kVideoSeconds + 0.5,
         {"opened", "started", "ended", "rewarded", "closed"},
         1},
        {"closed early", 2, {"opened", "started", "closed"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are cleared, but the service stays the same, so the second round also shows
        // that a video can follow an earlier one.
        events.clear();
        spins = 0;
        ASSERT_TRUE(video->IsRewardedVideoAvailable());
        ironSource->ShowRewardedVideo(RewardType::Spin);
        run.Step();
        EXPECT_TRUE(world().Find("RewardedVideoAd"));
        run.RunFor(1);
        // The single step before this second has run a frame too, and the tolerance of 0.05 takes
        // that in.
        EXPECT_NEAR(video->secondsLeft(), DesktopRewardedVideo::kVideoSeconds - 1, 0.05);
        run.RunFor(c.closeAfter - 1);
        // This holds for the fully watched video as well: its reward reaches the handler only
        // after the close button.
        EXPECT_EQ(spins, 0) << "nothing before the video is closed";
        ASSERT_TRUE(platform::PressButtonByName(world(), "ButtonCloseVideo"));
        run.Step(2);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(spins, c.spins);
        EXPECT_FALSE(world().Find("RewardedVideoAd"));
        EXPECT_EQ(musicVolume(), 1);
    }
}

TEST_F(DesktopVideoTest, TheVideoHoldsWhileTheAppIsInTheBackground) {
    ironSource->ShowRewardedVideo(RewardType::Spin);
    run.RunFor(2);
    const double left = video->secondsLeft();
    // If the video had already run out, the unchanged time below would prove nothing.
    ASSERT_GT(left, 0);
    world().SetApplicationPaused(true);  // the window was minimised
    // Twice the full length would finish the video if any of this time counted.
    run.RunFor(DesktopRewardedVideo::kVideoSeconds * 2);
    // Exact equality is meant: not even one frame may be taken off during the pause.
    EXPECT_EQ(video->secondsLeft(), left);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), 0);
    world().SetApplicationPaused(false);
    // Only the rest is needed after the return, so the time before the pause still counts. The
    // half second beyond it shows that the remaining time stops at 0 and does not go negative.
    run.RunFor(left + 0.5);
    EXPECT_EQ(video->secondsLeft(), 0);
    ASSERT_TRUE(platform::PressButtonByName(world(), "ButtonCloseVideo"));
    run.Step(2);
    EXPECT_EQ(spins, 1);
}

TEST_F(DesktopVideoTest, TheSimulatorSwitchCompletesVideosAtOnce) {
    SetRewardedVideosCompleteAtOnce(world(), true);
    ironSource->ShowRewardedVideo(RewardType::Spin);
    run.Step(2);
    // The events are those of a video watched to the end, in the same order, although no time was
    // waited out and no close button pressed.
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "started", "ended", "rewarded", "closed"}));
    EXPECT_EQ(spins, 1);
    EXPECT_FALSE(world().Find("RewardedVideoAd")) << "nothing is shown";
}

TEST(DesktopInterstitial, GameTimeRunsAgainOnceTheOverlayIsClosed) {
    testing::ServicesWorld w;
    // An empty scene is enough: it only gives the load further down a name to find while the
    // overlay is up.
    w.world().scenes().Register("GameScene", [](platform::World&) {});
    platform::InstallService<platform::InterstitialService>(
        w.world(), std::make_unique<DesktopInterstitials>(w.world()));
    platform::InstallService<platform::BannerAdService>(
        w.world(), std::make_unique<DesktopBannerAds>(w.world()));
    auto& remote = platform::InstallService<platform::RemoteConfigProvider>(
        w.world(), std::make_unique<platform::ScriptedRemoteConfig>());
    // The answer is set before FirebaseController exists, so the value is ready whenever the
    // controller fetches it.
    remote.SetFetchResult(platform::FetchOutcome::Completed, {{"Interstitial_Level_Count", 1}});
    w.world().CreateObject("FirebaseController")->AddComponent<FirebaseController>();
    auto* admob = w.world().CreateObject("AdmobController")->AddComponent<AdmobController>();
    // The keys are filled in before the setup delay runs out; the wait below goes half a second
    // past that delay so that the setup is done before an ad is asked for.
    admob->admobBannerKey = "banner";
    admob->admobInterstitialKey = "interstitial";
    w.run.RunFor(AdmobController::kSetupDelaySeconds + 0.5);

    admob->BannerShow();
    ASSERT_TRUE(w.world().Find("BannerAd"));
    EXPECT_TRUE(w.world().Find("BannerAd")->activeSelf());

    ASSERT_TRUE(admob->InterstitialShow());
    w.run.Step(2);
    EXPECT_TRUE(w.world().Find("InterstitialAd"));
    EXPECT_EQ(w.world().time().timeScale, 0);
    w.world().scenes().LoadScene("GameScene");
    // The runner goes on stepping with the time scale at 0, so the load completes under the
    // overlay. The scale is checked again afterwards, because a new scene must not set the game
    // running behind the ad.
    w.run.RunFor(2);
    ASSERT_TRUE(w.world().Find("InterstitialAd")) << "the overlay outlives scene loads";
    EXPECT_EQ(w.world().time().timeScale, 0);

    ASSERT_TRUE(platform::PressButtonByName(w.world(), "ButtonCloseInterstitial"));
    w.run.Step(2);
    EXPECT_FALSE(w.world().Find("InterstitialAd"));
    // Closing the overlay has to bring back both game time and music; a scale left at 0 would
    // freeze the level that was loaded meanwhile.
    EXPECT_EQ(w.world().time().timeScale, 1);
    EXPECT_EQ(w.musicVolume(), 1);
    admob->BannerHide();
    EXPECT_FALSE(w.world().Find("BannerAd")) << "a hidden banner is inactive";
}

}  // namespace
}  // namespace bonbrio
