/*
 * Runs the game's banner and interstitial ads through the platform's ad services. Start launches a
 * routine that initialises both services, waits, and then makes one hidden banner and one loading
 * interstitial. From then on the banner is switched by show and hide calls, while interstitial
 * requests are counted until one is due. A shown interstitial moves to a second slot and a new one
 * starts loading at once. Its opening and closing events stop and restart game time and music.
 */
#include "services/admob_controller.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "presentation/bg_music_controller.h"
#include "presentation/sound_files.h"
#include "services/build_settings.h"
#include "services/firebase_controller.h"

namespace bonbrio {

namespace {

bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(first, last - first + 1);
}

// Asked anew at every request, so a limit that changes during the run counts from the next request
// on.
int InterstitialLevelCnt() {
    const FirebaseController* remote = FirebaseController::Instance();
    return remote ? remote->GetInterstitialLevelCnt()
                  : FirebaseController::kDefaultInterstitialLevelCnt;
}

void MusicVolume(bool on) {
    if (BGMusicController* music = BGMusicController::Instance()) {
        if (on)
            music->VolumeOn();
        else
            music->VolumeOff();
    }
}

}  // namespace

AdmobController::AdmobController()
    : admobBannerKey(build_settings::AdmobBannerId()),
      admobInterstitialKey(build_settings::AdmobInterstitialId()),
      appId(build_settings::AdmobAppId()) {}

void AdmobController::Start() {
    // A second controller stops here; otherwise it would set up ads of its own beside the first
    // one's.
    if (Instance() != this)
        return;
    // Kept from the start: the first scene is left before the set-up wait is over.
    world().DontDestroyOnLoad(gameObject());
    StartRoutine(_Setup());
}

platform::Routine AdmobController::_Setup() {
    platform::BannerAds().Initialize(appId);
    platform::Interstitials().Initialize(appId);
    // Until this wait is over there is no banner view and no interstitial, so BannerShow does
    // nothing and InterstitialShow returns false.
    co_await platform::Seconds(kSetupDelaySeconds);
    BannerSetup();
    InterstitialSetup();
}

void AdmobController::BannerSetup() {
    if (IsBlank(admobBannerKey))
        return;
    if (!bannerView_) {
        bannerView_ = platform::BannerAds().CreateBanner(Trimmed(admobBannerKey),
                                                         platform::BannerSize::SmartBanner,
                                                         platform::AdPosition::Bottom);
        if (!bannerView_)
            return;
        bannerView_->LoadAd();
    }
    // This also runs for a view made earlier, so calling the set-up again hides the banner without
    // loading it twice.
    bannerView_->Hide();
}

void AdmobController::BannerShow() {
    platform::Log("Banner Show.......");
    if (bannerView_)
        bannerView_->Show();
}

void AdmobController::BannerHide() {
    platform::Log("Banner hide.......");
    if (bannerView_)
        bannerView_->Hide();
}

void AdmobController::InterstitialSetup() {
    if (IsBlank(admobInterstitialKey))
        return;
    InterstitialSlot slot;
    slot.ad = platform::Interstitials().CreateInterstitial(Trimmed(admobInterstitialKey));
    if (!slot.ad)
        return;
    // The handlers check this reference before use, because an ad's event may arrive after the
    // controller is gone.
    platform::Ref<AdmobController> self(this);
    slot.opening = slot.ad->onOpening.Subscribe([self] {
        if (self)
            self->HandleInterstitialOpening();
    });
    slot.closed = slot.ad->onClosed.Subscribe([self] {
        if (self)
            self->HandleInterstitialClosed();
    });
    slot.ad->LoadAd();
    interstitial_ = std::move(slot);
}

bool AdmobController::InterstitialShow() {
    // Counted before any check, so a refused request still brings the next one closer. With a
    // limit of 3, the first two requests are refused; if the third finds no loaded ad, the count
    // stays and the fourth tries again.
    ++interstitialLevelCount_;
    if (!interstitial_.ad)
        return false;
    if (!interstitial_.ad->IsLoaded() || interstitialLevelCount_ < InterstitialLevelCnt())
        return false;
    shown_ = std::move(interstitial_);
    // Emptied by hand because InterstitialSetup can return without filling the slot; the next
    // request then stops at the missing ad.
    interstitial_ = {};
    shown_.ad->Show();
    InterstitialSetup();
    interstitialLevelCount_ = 0;
    return true;
}

void AdmobController::HandleInterstitialOpening() {
    // With the player's music switch off the volume is left alone, here and on closing.
    if (IsMusicSwitchOn())
        MusicVolume(false);
    // Every timed animation and routine of the game waits while the ad is up.
    world().SetTimeScale(0);
}

void AdmobController::HandleInterstitialClosed() {
    world().SetTimeScale(1);
    if (IsMusicSwitchOn())
        MusicVolume(true);
}

}  // namespace bonbrio
