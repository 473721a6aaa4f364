/*
 * Drives the scripted rewarded video, interstitial and banner services through a World stepped by
 * hand, and checks which events arrive and when. Callbacks append text to one shared list, which
 * the fixture clears before each step, so a test sees the events of a single frame. Requests only
 * queue work: their events come out of later steps, here the second one after the call.
 * Availability, fill and closing are set by the test.
 */
#include "platform/services/ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// Each test gets a fresh world and adds the services it needs to it. The subscriptions sit in subs
// so that they last as long as the fixture.
class AdsTest : public ::testing::Test {
  protected:
    World world;
    std::vector<std::string> heard;
    std::vector<Subscription> subs;

    void Listen(RewardedVideoService& v) {
        // Makes a callback that takes no arguments and records a fixed word; the events that carry
        // a value get their own lambdas below.
        auto say = [this](std::string s) { return [this, s] { heard.push_back(s); }; };
        subs.push_back(v.onOpened.Subscribe(say("opened")));
        subs.push_back(v.onStarted.Subscribe(say("started")));
        subs.push_back(v.onEnded.Subscribe(say("ended")));
        subs.push_back(v.onClosed.Subscribe(say("closed")));
        subs.push_back(v.onRewarded.Subscribe(
            [this](const RewardedPlacement& p) { heard.push_back("rewarded " + p.name); }));
        subs.push_back(v.onShowFailed.Subscribe(
            [this](const AdError& e) { heard.push_back("failed " + e.description); }));
        subs.push_back(v.onAvailabilityChanged.Subscribe(
            [this](bool a) { heard.push_back(a ? "available" : "unavailable"); }));
    }
    // Steps one frame and returns what was heard in it.
    std::vector<std::string> Frame() {
        // Clearing first also drops whatever was heard outside a step, so the result holds this
        // frame's events alone.
        heard.clear();
        world.Step(kFrame);
        return heard;
    }
};

TEST_F(AdsTest, RewardedVideoSendsItsScriptOneEventPerFrame) {
    auto* v = world.AddSystemAs<RewardedVideoService, ScriptedRewardedVideo>();
    Listen(*v);
    v->Init("a1b2c3d4");
    EXPECT_EQ(v->appKey(), "a1b2c3d4");

    // The refusal is an event as well: nothing is heard during the call or in the first frame, and
    // the failure comes in the second.
    v->ShowRewardedVideo();  // nothing available yet
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"failed No ads to show"}));

    v->SetAvailable(true);
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"available"}));
    EXPECT_TRUE(v->IsRewardedVideoAvailable());
    // The queued script replaces the usual course for one show; here the reward comes after the
    // close, and there is no start or end.
    v->QueueShow(
        {RewardedVideoStep::Opened, RewardedVideoStep::Closed, RewardedVideoStep::Rewarded});
    v->ShowRewardedVideo("Spin");
    std::vector<std::string> all;
    // Six frames leave room for the three events and the initial delay, and each frame may bring
    // one event at most.
    for (int i = 0; i < 6; ++i) {
        auto f = Frame();
        EXPECT_LE(f.size(), 1u);
        all.insert(all.end(), f.begin(), f.end());
    }
    EXPECT_EQ(all, (std::vector<std::string>{"opened", "closed", "rewarded Spin"}));

    // With no placement given, the reward carries the default placement's name, and it arrives
    // before the close.
    v->ShowRewardedVideo();  // script used up: a whole video, as it is available
    all.clear();
    for (int i = 0; i < 8; ++i) {
        auto f = Frame();
        all.insert(all.end(), f.begin(), f.end());
    }
    EXPECT_EQ(all, (std::vector<std::string>{"opened", "started", "ended",
                                             "rewarded DefaultRewardedVideo", "closed"}));
    v->OnApplicationPause(true);
    v->OnApplicationPause(false);
    EXPECT_EQ(v->pauses(), (std::vector<bool>{true, false}));
    // Three calls were made, so the one that failed for want of an ad is counted too.
    EXPECT_EQ(v->shows().size(), 3u);
}

TEST_F(AdsTest, InterstitialsFillOnlyWhenToldAndCloseAfterOpening) {
    auto* ads = world.AddSystemAs<InterstitialService, ScriptedInterstitials>();
    auto ad = ads->CreateInterstitial("unit-1");
    subs.push_back(ad->onLoaded.Subscribe([this] { heard.push_back("loaded"); }));
    subs.push_back(ad->onOpening.Subscribe([this] { heard.push_back("opening"); }));
    subs.push_back(ad->onClosed.Subscribe([this] { heard.push_back("closed"); }));

    ad->LoadAd();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(ad->IsLoaded()) << "offline: no fill";
    // Showing an ad that is not loaded raises no event.
    ad->Show();
    EXPECT_TRUE(Frame().empty());

    ads->SetFill(true);
    ad->LoadAd();
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"opening"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"closed"}));

    // With automatic closing off, the ad stays open until Close is called on the scripted type,
    // hence the casts below.
    ads->SetAutoClose(false);
    ad->LoadAd();
    Frame();
    Frame();
    ad->Show();
    Frame();
    Frame();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Frame().empty()) << "stays open";
    EXPECT_TRUE(static_cast<ScriptedInterstitial&>(*ad).open);
    // Close reports at once, without a step, so the event is already in the list.
    static_cast<ScriptedInterstitial&>(*ad).Close();
    EXPECT_EQ(heard.back(), "closed");
}

TEST_F(AdsTest, DroppedAdsHearNothingAndMayOutliveTheirService) {
    std::shared_ptr<Interstitial> kept;
    {
        // A world of its own, so it can end while the test still holds an ad its service created.
        World other;
        auto* ads = other.AddSystemAs<InterstitialService, ScriptedInterstitials>();
        ads->SetFill(true);
        kept = ads->CreateInterstitial("unit-2");
        auto dropped = ads->CreateInterstitial("unit-3");
        int loads = 0;
        Subscription s = dropped->onLoaded.Subscribe([&] { ++loads; });
        dropped->LoadAd();
        // Destroyed after its load was requested but before any step, so the pending load must not
        // reach the subscriber.
        dropped->Destroy();
        kept->LoadAd();  // its load is still queued when the world ends
        other.Step(kFrame);
        other.Step(kFrame);
        EXPECT_EQ(loads, 0);
    }
    // The service is gone by now; the calls must still return, and the ad must not count as
    // loaded.
    kept->LoadAd();
    kept->Show();
    EXPECT_FALSE(kept->IsLoaded());
}

TEST_F(AdsTest, BannersAreRecorded) {
    auto* banners = world.AddSystemAs<BannerAdService, ScriptedBannerAds>();
    banners->Initialize("app-id");
    auto b = banners->CreateBanner("banner-unit", BannerSize::SmartBanner, AdPosition::Bottom);
    // The service's own record of the banner; the calls go through the handle b and are observed
    // here.
    auto& sb = *banners->banners().at(0);
    EXPECT_FALSE(sb.visible) << "a new banner starts hidden";
    b->LoadAd();
    b->Show();
    EXPECT_TRUE(sb.visible);
    b->Hide();
    EXPECT_FALSE(sb.visible);
    EXPECT_EQ(sb.loads, 1);
    EXPECT_EQ(sb.position, AdPosition::Bottom);
    EXPECT_EQ(banners->appId(), "app-id");
}

}  // namespace
