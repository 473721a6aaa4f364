#pragma once
// The desktop stand-ins of the ad services, drawn with the engine's widgets on canvases above
// the game:
// - a rewarded "video": a full-screen panel that plays for kVideoSeconds with a countdown and a
//   close button ("ButtonCloseVideo"). Watched to the end it sends opened, started, ended,
//   rewarded and, when closed, closed; closed early it sends opened, started and closed only,
//   so no reward. Its clock is real time: a stopped game does not stop it.
// - a banner strip along the bottom of the window;
// - an interstitial: a full-screen overlay with a close button ("ButtonCloseInterstitial").
// Events reach the game on the main thread, on a later frame than what caused them.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"
#include "platform/services/frame_queue.h"
#include "platform/ui/ui.h"

namespace bonbrio {

class DesktopRewardedVideo : public platform::RewardedVideoService {
  public:
    static constexpr double kVideoSeconds = 5;

    explicit DesktopRewardedVideo(platform::World& world) : world_(world) {}

    // Videos are available from the first frame after Init.
    void Init(const std::string& appKey) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement = "") override;
    // The video holds while the app is in the background.
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void OnPhase(platform::FramePhase phase) override;

    // For the simulator: every video sends its whole watched sequence over the next frames at
    // once, shows nothing and needs no Init.
    void SetCompleteAtOnce(bool on) { completeAtOnce_ = on; }
    bool completeAtOnce() const { return completeAtOnce_; }

    bool showing() const { return static_cast<bool>(overlay_); }
    // Seconds of the video still to play (0 when none plays or it has ended).
    double secondsLeft() const;

  private:
    void Build();
    void Close();
    void Finish();

    platform::World& world_;
    platform::FrameQueue queue_;
    bool initialised_ = false;
    bool completeAtOnce_ = false;
    bool paused_ = false;
    std::string placement_;
    platform::Ref<platform::GameObject> overlay_;
    platform::Ref<platform::Text> countdown_;
    platform::Ref<platform::Image> progress_;
    platform::Ref<platform::Image> screen_;
    // The "video": candies bouncing across the screen beside the waving character.
    std::vector<platform::Ref<platform::RectTransform>> candies_;
    double played_ = 0;
    bool ended_ = false;
};

// What the desktop banners and interstitials share with their service; an ad may outlive its
// service (the game drops its ads last), so they hold this weakly.
struct DesktopAdState {
    platform::World* world = nullptr;
    platform::FrameQueue queue;
};

class DesktopBanner : public platform::BannerView {
  public:
    DesktopBanner(std::string adUnitId, platform::AdPosition position,
                  std::weak_ptr<DesktopAdState> state)
        : adUnitId_(std::move(adUnitId)), position_(position), state_(std::move(state)) {}
    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool visible() const { return strip_ && strip_->activeSelf(); }

  private:
    void Refresh();
    std::string adUnitId_;
    platform::AdPosition position_;
    std::weak_ptr<DesktopAdState> state_;
    platform::Ref<platform::GameObject> strip_;
    bool loaded_ = false;
    bool wanted_ = false;
    bool destroyed_ = false;
};

class DesktopBannerAds : public platform::BannerAdService {
  public:
    explicit DesktopBannerAds(platform::World& world);
    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<platform::BannerView> CreateBanner(const std::string& adUnitId,
                                                       platform::BannerSize size,
                                                       platform::AdPosition position) override;

  private:
    std::shared_ptr<DesktopAdState> state_;
    std::string appId_;
};

class DesktopInterstitial : public platform::Interstitial,
                            public std::enable_shared_from_this<DesktopInterstitial> {
  public:
    DesktopInterstitial(std::string adUnitId, std::weak_ptr<DesktopAdState> state)
        : adUnitId_(std::move(adUnitId)), state_(std::move(state)) {}
    // Loaded on the next frame.
    void LoadAd() override;
    bool IsLoaded() const override { return loaded_; }
    // Opens on the next frame; closes (the frame after) when its close button is pressed.
    void Show() override;
    void Destroy() override;
    bool open() const { return static_cast<bool>(overlay_); }

  private:
    void Open();
    void Close();
    std::string adUnitId_;
    std::weak_ptr<DesktopAdState> state_;
    platform::Ref<platform::GameObject> overlay_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

class DesktopInterstitials : public platform::InterstitialService {
  public:
    explicit DesktopInterstitials(platform::World& world);
    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<platform::Interstitial> CreateInterstitial(
        const std::string& adUnitId) override;
    void OnPhase(platform::FramePhase phase) override { state_->queue.OnPhase(phase); }

  private:
    std::shared_ptr<DesktopAdState> state_;
    std::string appId_;
};

}  // namespace bonbrio
