/*
 * Plays ad events from scripts and switches instead of a real ad network. Calls record what was
 * asked and post callbacks to a frame queue, which OnPhase drives; the callbacks then emit the
 * events. A video is a chain in which each step posts the next, while interstitials share one
 * queue and its switches through their service's state.
 */
#include "platform/services/ads.h"

namespace platform {

void ScriptedRewardedVideo::ShowRewardedVideo(const std::string& placement) {
    shows_.push_back(placement);
    std::vector<RewardedVideoStep> steps;
    if (!scripts_.empty()) {
        // A queued script wins even when no video is available. An empty one is used up too, but
        // sends no events.
        steps = std::move(scripts_.front());
        scripts_.erase(scripts_.begin());
    } else if (available_) {
        steps = {RewardedVideoStep::Opened, RewardedVideoStep::Started, RewardedVideoStep::Ended,
                 RewardedVideoStep::Rewarded, RewardedVideoStep::Closed};
    } else {
        steps = {RewardedVideoStep::ShowFailed};
    }
    Play(std::move(steps), placement);
}

void ScriptedRewardedVideo::Play(std::vector<RewardedVideoStep> steps, std::string placement) {
    if (steps.empty())
        return;
    const RewardedVideoStep step = steps.front();
    steps.erase(steps.begin());
    // Only one step is queued at a time: [Opened, Closed] posts Opened, whose callback emits it
    // and then posts Closed. The lambda is mutable so that it can move the remaining steps on.
    queue_.Post([this, step, steps = std::move(steps), placement = std::move(placement)]() mutable {
        switch (step) {
            case RewardedVideoStep::Opened:
                onOpened.Emit();
                break;
            case RewardedVideoStep::Started:
                onStarted.Emit();
                break;
            case RewardedVideoStep::Ended:
                onEnded.Emit();
                break;
            case RewardedVideoStep::Rewarded:
                onRewarded.Emit(RewardedPlacement{
                    placement.empty() ? "DefaultRewardedVideo" : placement, "Reward", 1});
                break;
            case RewardedVideoStep::Closed:
                onClosed.Emit();
                break;
            case RewardedVideoStep::ShowFailed:
                onShowFailed.Emit(AdError{509, "No ads to show"});
                break;
        }
        Play(std::move(steps), std::move(placement));
    });
}

void ScriptedRewardedVideo::SetAvailable(bool available) {
    // Takes effect at once, before the event; the event carries the value of its own call, even if
    // another change follows.
    available_ = available;
    queue_.Post([this, available] { onAvailabilityChanged.Emit(available); });
}

std::shared_ptr<BannerView> ScriptedBannerAds::CreateBanner(const std::string& adUnitId,
                                                            BannerSize size, AdPosition position) {
    banners_.push_back(std::make_shared<ScriptedBanner>(adUnitId, size, position));
    return banners_.back();
}

std::shared_ptr<Interstitial> ScriptedInterstitials::CreateInterstitial(
    const std::string& adUnitId) {
    // The list shares ownership, so an ad stays alive here after the game lets go of its pointer.
    // The ad holds the state only weakly.
    created_.push_back(std::make_shared<ScriptedInterstitial>(adUnitId, state_));
    return created_.back();
}

void ScriptedInterstitial::Later(std::function<void(ScriptedInterstitial&)> f) {
    auto state = state_.lock();
    if (!state)
        return;
    // Events of an ad the game has dropped go nowhere.
    std::weak_ptr<ScriptedInterstitial> self = weak_from_this();
    state->queue.Post([self, f = std::move(f)] {
        // Checked when the callback runs, not when it is posted, so Destroy also silences events
        // already waiting.
        if (auto s = self.lock(); s && !s->destroyed_)
            f(*s);
    });
}

void ScriptedInterstitial::LoadAd() {
    ++loads;
    auto state = state_.lock();
    // Without fill the load is counted but no event follows, not even onFailedToLoad.
    if (!state || !state->fill)
        return;
    Later([](ScriptedInterstitial& s) {
        s.loaded_ = true;
        s.onLoaded.Emit();
    });
}

void ScriptedInterstitial::Show() {
    if (!loaded_ || open || destroyed_)
        return;
    ++shows;
    // Cleared at once, while `open` is set only when the callback runs; this is what stops a
    // second Show in between.
    loaded_ = false;  // an interstitial shows once
    Later([](ScriptedInterstitial& s) {
        s.open = true;
        s.onOpening.Emit();
        auto state = s.state_.lock();
        // Read at opening, so a change made after Show still counts. If the game closes the ad
        // first, the queued Close finds it shut and does nothing.
        if (state && state->autoClose)
            s.Later([](ScriptedInterstitial& t) { t.Close(); });
    });
}

void ScriptedInterstitial::Close() {
    if (!open)
        return;
    // Cleared before the event, so a handler can show the ad again if it has been reloaded.
    open = false;
    onClosed.Emit();
}

}  // namespace platform
