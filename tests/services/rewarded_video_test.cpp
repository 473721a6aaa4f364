// Rewarded videos: the reward needs both the rewarded and the closed event, in either order,
// and goes once to the screen registered for the video's purpose; the music is silent while
// the video shows and comes back only as the music switch allows.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/services.h"
#include "services/build_settings.h"
#include "services/iron_source_controller.h"
#include "services_fixture.h"

namespace bonbrio {
namespace {

using platform::RewardedVideoStep;
using Step = RewardedVideoStep;

// Stands in for the screens that grant rewards: counts what each RewardType was given.
class FakeRewardScreens : public platform::Component {
  public:
    // Indexed by the numeric value of RewardType, which runs from 0 to 4 here; a new type needs a
    // larger array and larger loops.
    std::array<int, 5> granted{};
    // The handlers are registered in Start, not on creation, so the world has to step once after
    // this component is added before a reward can reach it. The component passes itself as owner,
    // which ties each handler to its lifetime.
    void Start() override {
        for (int t = 0; t < 5; ++t)
            IronSourceController::SetRewardHandler(static_cast<RewardType>(t), this, [this, t] {
                ++granted[static_cast<std::size_t>(t)];
            });
    }
};

class RewardedVideoTest : public ::testing::Test, public testing::ServicesWorld {
  protected:
    // The service is installed before the controller that uses it, and the steps at the end let
    // the controller and the screens start. The ServicesWorld base is already built at this point,
    // so world() can be used.
    RewardedVideoTest() {
        video = &platform::InstallService<platform::RewardedVideoService>(
            world(), std::make_unique<platform::ScriptedRewardedVideo>());
        ironSource =
            world().CreateObject("IronSourceController")->AddComponent<IronSourceController>();
        screens = world().CreateObject("Screens")->AddComponent<FakeRewardScreens>();
        run.Step(2);
    }

    // Plays one scripted video for `type` to its last event.
    void Watch(RewardType type, std::vector<Step> steps) {
        // The script must be queued before the show that plays it. Eight steps leave room for the
        // longest script used here, which has five events.
        video->QueueShow(std::move(steps));
        ironSource->ShowRewardedVideo(type);
        run.Step(8);
    }
    // Compared with the count of a single screen, the sum reveals a reward that also went to a
    // wrong one.
    int TotalGranted() const {
        int n = 0;
        for (int g : screens->granted)
            n += g;
        return n;
    }

    platform::ScriptedRewardedVideo* video = nullptr;
    IronSourceController* ironSource = nullptr;
    FakeRewardScreens* screens = nullptr;
};

TEST_F(RewardedVideoTest, TheRewardNeedsBothEventsAndIsGrantedOnceInEitherOrder) {
    // The cases share one controller, so they also test that no event carries over to the next
    // video. After "closed alone", a remembered close would let "rewarded alone" grant a reward,
    // yet it must give 0.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int granted;
    } cases[] = {
        {"rewarded then closed",
         {Step::Opened, Step::Started, Step::Ended, Step::Rewarded, Step::Closed},
         1},
        {"closed then rewarded", {Step::Opened, Step::Started, Step::Closed, Step::Rewarded}, 1},
        {"closed alone", {Step::Opened, Step::Started, Step::Closed}, 0},
        {"rewarded alone", {Step::Opened, Step::Started, Step::Ended, Step::Rewarded}, 0},
        {"show failed", {Step::ShowFailed}, 0},
        {"a repeated closed event", {Step::Opened, Step::Rewarded, Step::Closed, Step::Closed}, 1},
    };
    for (const Case& c : cases) {
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE(std::string(c.name) + ", reward type " + std::to_string(t));
            // Clearing the counts first makes them cover this one video.
            screens->granted = {};
            Watch(static_cast<RewardType>(t), c.steps);
            EXPECT_EQ(screens->granted[static_cast<std::size_t>(t)], c.granted);
            EXPECT_EQ(TotalGranted(), c.granted) << "only the screen that asked";
        }
    }
}

TEST_F(RewardedVideoTest, TheEventsLogTheWatchedFlag) {
    // Created after the fixture's setup, so lines logged while the services started stay out of
    // the exact comparison. With Closed first, the flag is still False at that event and turns
    // True only at the second.
    platform::LogCapture log;
    Watch(RewardType::Spin, {Step::Closed, Step::Rewarded});
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ClosedEvent,  isRewardedVideoWatched: False",
                                        "RewardedEvent,  isRewardedVideoWatched: True"}));
}

TEST_F(RewardedVideoTest, AHandlerWhoseOwnerIsGoneIsNotCalled) {
    int calls = 0;
    platform::GameObject* chest = world().CreateObject("ChestScript");
    // One handler is kept per reward type, so this replaces the one FakeRewardScreens registered.
    // The owner here is a game object, where the screens pass a component.
    IronSourceController::SetRewardHandler(RewardType::Chest2x, chest, [&calls] { ++calls; });
    Watch(RewardType::Chest2x, {Step::Rewarded, Step::Closed});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TotalGranted(), 0) << "the new handler replaced the old one";
    world().Destroy(chest);
    // The step lets the destruction take effect before the next video. The same events that raised
    // the count to 1 must then leave it there.
    run.Step();
    Watch(RewardType::Chest2x, {Step::Rewarded, Step::Closed});
    EXPECT_EQ(calls, 1);
}

TEST_F(RewardedVideoTest, TheMusicIsSilentDuringTheVideoAndComesBackOnlyWhenSwitchedOn) {
    struct Case {
        bool musicOn;
        std::vector<Step> steps;
        float volumeAfter;
    } cases[] = {
        {true, {Step::Opened, Step::Started, Step::Closed}, 1},
        {false, {Step::Opened, Step::Started, Step::Closed}, 0},
        {true, {Step::Opened, Step::Rewarded, Step::Closed}, 1},
        {false, {Step::Opened, Step::Rewarded, Step::Closed}, 0},
        {true, {Step::ShowFailed}, 1},  // no video, nothing will close: the music comes back
        {false, {Step::ShowFailed}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.musicOn ? "music on, " : "music off, ") +
                     std::to_string(c.steps.size()) + " events");
        settings->SetMusicOnOff(c.musicOn);
        // Watch is not used because the volume has to be read between the call that shows the
        // video and the first step, to prove that the music is silenced at once and not when
        // Opened arrives.
        video->QueueShow(c.steps);
        ironSource->ShowRewardedVideo(RewardType::KeepPlaying);
        EXPECT_EQ(musicVolume(), 0) << "silent as the video starts, whatever the switch";
        run.Step(8);
        EXPECT_EQ(musicVolume(), c.volumeAfter);
        // The ad changes the volume and does not stop the track, so afterwards the music is
        // further along instead of starting over.
        EXPECT_TRUE(musicPlaying()) << "the track runs on silently";
    }
}

TEST_F(RewardedVideoTest, TheControllerStartsTheServiceAndOutlivesSceneLoads) {
    EXPECT_EQ(video->appKey(), build_settings::IronSourceAppKey());
    // An empty scene is enough: loading it removes the objects that are not marked to survive.
    world().scenes().Register("MainMenu", [](platform::World&) {});
    world().scenes().LoadScene("MainMenu");
    run.Step(2);
    ASSERT_TRUE(world().Find("IronSourceController"));
    EXPECT_TRUE(world().Find("IronSourceController")->survivesSceneLoad());
    // The screens of the old scene are gone; the new scene's register themselves.
    screens = world().CreateObject("Screens")->AddComponent<FakeRewardScreens>();
    run.Step();
    Watch(RewardType::Ability, {Step::Rewarded, Step::Closed});
    EXPECT_EQ(screens->granted[static_cast<std::size_t>(RewardType::Ability)], 1)
        << "still hears the service after the scene changed";
}

TEST_F(RewardedVideoTest, AvailabilityAndPauseAreForwarded) {
    EXPECT_FALSE(ironSource->IsRewardedVideoAvailable());
    video->SetAvailable(true);
    // The change is given two steps to arrive before the controller is asked again.
    run.Step(2);
    EXPECT_TRUE(ironSource->IsRewardedVideoAvailable());
    run.world().SetApplicationPaused(true);  // as the backend does when the window is minimised
    run.world().SetApplicationPaused(false);
    // Both changes must reach the service, in the order they happened.
    EXPECT_EQ(video->pauses(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace bonbrio
