#pragma once
// The bottom banner, shown while a level is played, and the full-screen interstitial, shown
// after every few won levels. While an interstitial is on screen game time stands still and the
// music is silent. Lives for the whole run.

#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/services/ads.h"
#include "platform/services/event.h"

namespace bonbrio {

class AdmobController : public platform::SingletonBehaviour<AdmobController> {
  public:
    // Ad unit identifiers and the application identifier, from the build settings. An empty
    // or all-blank unit switches that kind of ad off.
    std::string admobBannerKey;
    std::string admobInterstitialKey;
    std::string appId;

    // The banner and interstitial are made this long after start.
    static constexpr float kSetupDelaySeconds = 5;

    AdmobController();

    void BannerSetup();
    void BannerShow();
    void BannerHide();
    void InterstitialSetup();
    // Counts one request (one won level) and shows the interstitial when it is due and loaded.
    bool InterstitialShow();
    void HandleInterstitialOpening();
    void HandleInterstitialClosed();

    // Requests since the last interstitial showed.
    int interstitialLevelCount() const { return interstitialLevelCount_; }
    const std::shared_ptr<platform::BannerView>& bannerView() const { return bannerView_; }
    // The one loading (or loaded) for the next show.
    const std::shared_ptr<platform::Interstitial>& interstitial() const { return interstitial_.ad; }

    void Start() override;

  private:
    struct InterstitialSlot {
        std::shared_ptr<platform::Interstitial> ad;
        platform::Subscription opening;
        platform::Subscription closed;
    };

    platform::Routine _Setup();

    std::shared_ptr<platform::BannerView> bannerView_;
    InterstitialSlot interstitial_;
    // The one on screen: its closing must still be heard after the next one has been made.
    InterstitialSlot shown_;
    int interstitialLevelCount_ = 0;
};

}  // namespace bonbrio
