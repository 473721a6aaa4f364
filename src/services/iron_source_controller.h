#pragma once
// Asks the rewarded-video service for a video on behalf of one of the five rewards and, once
// the service has reported both the reward and the closing (in either order), hands the reward
// to the screen that grants it. The music is silent while a video shows. Lives for the whole
// run.
//
// Screens that grant a reward register for their RewardType (usually in their Start):
//   IronSourceController::SetRewardHandler(RewardType::Chest2x, this, [this] { Chest2xRVWatched();
//   });
// A handler is called only while its owner lives; a new one for the same type replaces it.

#include <functional>
#include <vector>

#include "board/types.h"
#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/services/ads.h"
#include "platform/services/event.h"

namespace bonbrio {

class IronSourceController : public platform::SingletonBehaviour<IronSourceController> {
  public:
    static void SetRewardHandler(RewardType type, platform::Trackable* owner,
                                 std::function<void()> handler);

    // Starts one video for purpose rt.
    void ShowRewardedVideo(RewardType rt);
    // Grants the reward of rewardType() through its registered screen.
    void RewardUser();

    RewardType rewardType() const { return rewardType_; }
    bool isRewardedVideoWatched() const { return isRewardedVideoWatched_; }
    bool isVideoClosed() const { return isVideoClosed_; }
    // What the service last said; the video buttons do not ask.
    bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable_; }

    // The app went to the background (true) or came back; passed on to the service.
    void OnApplicationPause(bool isPaused) override;

    // The service's events.
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const platform::RewardedPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);

    void Start() override;

  private:
    platform::RewardedVideoService& Service();
    // RewardUser for the current video, the first time both of its events are in.
    void GrantOnce();

    platform::RewardedVideoService* service_ = nullptr;
    std::vector<platform::Subscription> subscriptions_;
    RewardType rewardType_ = RewardType::Spin;
    bool isRewardedVideoWatched_ = false;
    bool isVideoClosed_ = false;
    bool isRewardedVideoAvailable_ = false;
    // A repeated event of the same video grants nothing more.
    bool rewardGranted_ = false;
};

}  // namespace bonbrio
