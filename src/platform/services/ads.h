#pragma once
// Ad services: rewarded videos, a banner, and full-screen interstitials. Only the interfaces
// and scripted providers live here; every event reaches the game on the main thread on a later
// frame than the call that caused it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/services/event.h"
#include "platform/services/frame_queue.h"

namespace platform {

struct AdError {
    int code = 0;
    std::string description;
};

struct RewardedPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

class RewardedVideoService : public WorldSystem {
  public:
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool) {}
    // A diagnostic of the service's set-up; no effect on play.
    virtual void ValidateIntegration() {}
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement = "") = 0;
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    Event<> onOpened;
    Event<> onClosed;
    Event<bool> onAvailabilityChanged;
    Event<> onStarted;
    Event<> onEnded;
    Event<const RewardedPlacement&> onRewarded;
    Event<const AdError&> onShowFailed;
};

enum class RewardedVideoStep { Opened, Started, Ended, Rewarded, Closed, ShowFailed };

// Plays scripted videos: each ShowRewardedVideo takes the next queued script (or, with none
// queued, a whole rewarded video when one is available and a show failure otherwise) and sends
// its events one per frame.
class ScriptedRewardedVideo : public RewardedVideoService {
  public:
    void Init(const std::string& appKey) override { appKey_ = appKey; }
    bool IsRewardedVideoAvailable() const override { return available_; }
    void ShowRewardedVideo(const std::string& placement = "") override;
    void OnApplicationPause(bool paused) override { pauses_.push_back(paused); }
    void OnPhase(FramePhase phase) override { queue_.OnPhase(phase); }

    // Changes availability and reports it on the next frame.
    void SetAvailable(bool available);
    void QueueShow(std::vector<RewardedVideoStep> steps) { scripts_.push_back(std::move(steps)); }

    const std::string& appKey() const { return appKey_; }
    const std::vector<std::string>& shows() const { return shows_; }
    const std::vector<bool>& pauses() const { return pauses_; }

  private:
    void Play(std::vector<RewardedVideoStep> steps, std::string placement);

    FrameQueue queue_;
    std::string appKey_;
    bool available_ = false;
    std::vector<std::vector<RewardedVideoStep>> scripts_;
    std::vector<std::string> shows_;
    std::vector<bool> pauses_;
};

enum class BannerSize { SmartBanner, Banner };
enum class AdPosition { Top, Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class BannerAdService : public WorldSystem {
  public:
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                     AdPosition position) = 0;
};

class Interstitial {
  public:
    virtual ~Interstitial() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() {}

    Event<> onLoaded;
    Event<const AdError&> onFailedToLoad;
    Event<> onOpening;
    Event<> onClosed;
};

class InterstitialService : public WorldSystem {
  public:
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};

class ScriptedBanner : public BannerView {
  public:
    ScriptedBanner(std::string adUnitId, BannerSize size, AdPosition position)
        : adUnitId(std::move(adUnitId)), size(size), position(position) {}
    void LoadAd() override { ++loads; }
    void Show() override { visible = !destroyed; }
    void Hide() override { visible = false; }
    void Destroy() override {
        destroyed = true;
        visible = false;
    }

    const std::string adUnitId;
    const BannerSize size;
    const AdPosition position;
    int loads = 0;
    bool visible = false;  // a new banner starts hidden
    bool destroyed = false;
};

// Records banners; nothing is drawn.
class ScriptedBannerAds : public BannerAdService {
  public:
    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                             AdPosition position) override;
    const std::string& appId() const { return appId_; }
    const std::vector<std::shared_ptr<ScriptedBanner>>& banners() const { return banners_; }

  private:
    std::string appId_;
    std::vector<std::shared_ptr<ScriptedBanner>> banners_;
};

// What the scripted interstitials share with their service; an ad may outlive its service.
struct ScriptedAdState {
    FrameQueue queue;
    bool fill = false;
    bool autoClose = true;
};

class ScriptedInterstitial : public Interstitial,
                             public std::enable_shared_from_this<ScriptedInterstitial> {
  public:
    ScriptedInterstitial(std::string adUnitId, std::weak_ptr<ScriptedAdState> state)
        : adUnitId(std::move(adUnitId)), state_(std::move(state)) {}
    void LoadAd() override;
    bool IsLoaded() const override { return loaded_; }
    // Opening arrives on the next frame; closing the frame after (or at Close(), see below).
    void Show() override;
    void Destroy() override { destroyed_ = true; }
    // Ends a showing ad when the service does not close ads by itself.
    void Close();

    const std::string adUnitId;
    int loads = 0;
    int shows = 0;
    bool open = false;

  private:
    void Later(std::function<void(ScriptedInterstitial&)> f);
    std::weak_ptr<ScriptedAdState> state_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// By default no ad ever fills (as offline), so nothing shows. Tests turn filling on; then a
// load completes on the next frame, and a shown ad closes itself a frame after opening unless
// autoClose is off.
class ScriptedInterstitials : public InterstitialService {
  public:
    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;
    void OnPhase(FramePhase phase) override { state_->queue.OnPhase(phase); }

    void SetFill(bool fill) { state_->fill = fill; }
    void SetAutoClose(bool autoClose) { state_->autoClose = autoClose; }
    const std::string& appId() const { return appId_; }
    const std::vector<std::shared_ptr<ScriptedInterstitial>>& created() const { return created_; }

  private:
    std::shared_ptr<ScriptedAdState> state_ = std::make_shared<ScriptedAdState>();
    std::string appId_;
    std::vector<std::shared_ptr<ScriptedInterstitial>> created_;
};

}  // namespace platform
