/*
 * Carries a video request through the rewarded-video service and back to the handler registered
 * for its reward type. ShowRewardedVideo clears the flags of the previous video and mutes the
 * music; the service's events, subscribed in Start, then set the watched and closed flags, and
 * whichever of the two comes second leads through GrantOnce to RewardUser. Handlers sit outside
 * the controller, in storage of the current world, so a screen can register without a controller
 * instance. The flags describe a single video, the last one asked for.
 */
#include "services/iron_source_controller.h"

#include <array>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "presentation/bg_music_controller.h"
#include "presentation/sound_files.h"
#include "services/build_settings.h"

namespace bonbrio {

namespace {

struct RewardHandler {
    // Tested just before the call, so a handler whose screen is gone is skipped instead of running
    // on a dead object.
    platform::Ref<platform::Trackable> owner;
    std::function<void()> call;
};

// One per RewardType value, kept with the world of the screens that registered them.
struct Handlers {
    // The index is the RewardType value; a sixth type needs a larger array, or the range checks
    // below will silently ignore it.
    std::array<RewardHandler, 5> byType;
};

std::array<RewardHandler, 5>& RewardHandlers() {
    return platform::CurrentLocal<Handlers>().byType;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

void MusicVolumeOn() {
    if (BGMusicController* music = BGMusicController::Instance())
        music->VolumeOn();
}

}  // namespace

// An index outside the array is dropped without a log line, so a screen with such a type would
// never hear of its reward.
void IronSourceController::SetRewardHandler(RewardType type, platform::Trackable* owner,
                                            std::function<void()> handler) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(RewardHandlers().size()))
        return;
    RewardHandlers()[static_cast<std::size_t>(i)] = RewardHandler{owner, std::move(handler)};
}

// The provider is looked up on first use and the pointer is kept, so it must be installed before
// that; one installed later is not picked up here.
platform::RewardedVideoService& IronSourceController::Service() {
    if (!service_)
        service_ = &platform::RewardedVideos();
    return *service_;
}

void IronSourceController::Start() {
    // A duplicate controller stops here. If it subscribed as well, each service event would be
    // handled twice.
    if (Instance() != this)
        return;
    platform::RewardedVideoService& s = Service();
    s.Init(build_settings::IronSourceAppKey());
    s.ShouldTrackNetworkState(true);
    s.ValidateIntegration();

    // The callbacks hold this reference rather than a bare this, so an event arriving after the
    // controller is destroyed does nothing.
    platform::Ref<IronSourceController> self(this);
    subscriptions_.push_back(s.onOpened.Subscribe([self] {
        if (self)
            self->RewardedVideoAdOpenedEvent();
    }));
    subscriptions_.push_back(s.onClosed.Subscribe([self] {
        if (self)
            self->RewardedVideoAdClosedEvent();
    }));
    subscriptions_.push_back(s.onAvailabilityChanged.Subscribe([self](bool available) {
        if (self)
            self->RewardedVideoAvailabilityChangedEvent(available);
    }));
    subscriptions_.push_back(s.onStarted.Subscribe([self] {
        if (self)
            self->RewardedVideoAdStartedEvent();
    }));
    subscriptions_.push_back(s.onEnded.Subscribe([self] {
        if (self)
            self->RewardedVideoAdEndedEvent();
    }));
    subscriptions_.push_back(
        s.onRewarded.Subscribe([self](const platform::RewardedPlacement& placement) {
            if (self)
                self->RewardedVideoAdRewardedEvent(placement);
        }));
    subscriptions_.push_back(s.onShowFailed.Subscribe([self](const platform::AdError& error) {
        if (self)
            self->RewardedVideoAdShowFailedEvent(error);
    }));
    world().DontDestroyOnLoad(gameObject());
}

void IronSourceController::OnApplicationPause(bool isPaused) {
    // Goes through Service() because a pause may come before Start has looked the provider up.
    Service().OnApplicationPause(isPaused);
}

void IronSourceController::ShowRewardedVideo(RewardType rt) {
    // The flags are cleared before the service is asked, so that events of the new video start
    // from a clean state and cannot be wiped by a late reset.
    isRewardedVideoWatched_ = false;
    isVideoClosed_ = false;
    rewardGranted_ = false;
    rewardType_ = rt;
    // Silent whatever the music switch says; the reward or the close brings it back.
    if (BGMusicController* music = BGMusicController::Instance())
        music->VolumeOff();
    Service().ShowRewardedVideo();
}

// The placement is ignored: what is granted depends on rewardType_, set when the video was asked
// for.
void IronSourceController::RewardedVideoAdRewardedEvent(const platform::RewardedPlacement&) {
    isRewardedVideoWatched_ = true;
    platform::Log(std::string("RewardedEvent,  isRewardedVideoWatched: ") +
                  TrueFalse(isRewardedVideoWatched_));
    // With the closing already in, this event is the second one and grants. Otherwise the grant
    // waits for RewardedVideoAdClosedEvent.
    if (isVideoClosed_)
        GrantOnce();
}

void IronSourceController::RewardedVideoAdClosedEvent() {
    platform::Log(std::string("ClosedEvent,  isRewardedVideoWatched: ") +
                  TrueFalse(isRewardedVideoWatched_));
    // Set before the branch, so a reward that arrives after the closing still grants: closed first
    // gives watched false and only the music returns, then the reward event finds isVideoClosed_
    // true.
    isVideoClosed_ = true;
    if (isRewardedVideoWatched_) {
        GrantOnce();
        return;
    }
    // Closed before the reward: nothing granted, the music comes back.
    if (IsMusicSwitchOn())
        MusicVolumeOn();
}

void IronSourceController::RewardedVideoAvailabilityChangedEvent(bool available) {
    isRewardedVideoAvailable_ = available;
    platform::Log(std::string("Rewarded video availability changed: ") + TrueFalse(available));
}

// Nothing to grant; the player simply sees no video. No video will close either, so the music
// comes back here: otherwise one tap on a video button offline would silence the game.
void IronSourceController::RewardedVideoAdShowFailedEvent(const platform::AdError&) {
    if (IsMusicSwitchOn())
        MusicVolumeOn();
}

void IronSourceController::GrantOnce() {
    if (rewardGranted_)
        return;
    // Set before the call because a handler may ask for another video: ShowRewardedVideo then
    // clears the flag, and setting it afterwards would block the new video's reward.
    rewardGranted_ = true;
    RewardUser();
}

// Does not look at the watched, closed or granted flags; the once-per-video rule lives in
// GrantOnce, and a direct call grants again. The music returns first, even when no live handler is
// found.
void IronSourceController::RewardUser() {
    if (IsMusicSwitchOn())
        MusicVolumeOn();
    const int i = static_cast<int>(rewardType_);
    if (i < 0 || i >= static_cast<int>(RewardHandlers().size()))
        return;
    // A copy: the handler may register another one for its type.
    const RewardHandler handler = RewardHandlers()[static_cast<std::size_t>(i)];
    if (handler.owner && handler.call)
        handler.call();
}

}  // namespace bonbrio
