#pragma once
// The candy-wheel screen. The player spins (the first spin after the wheel's lesson is free,
// every other one costs a rewarded video); the wheel speeds up for a random time, runs down and
// stops, and the segment under the fixed pointer is the prize. The prize is collected once, or
// twice for enough videos; collecting starts the map button's countdown.
//
// The wheel's segments carry trigger colliders on objects named after the prizes; the pointer
// hears which one entered its own trigger last (real contacts of the world's 2D physics), so
// the prize is whatever the wheel's artwork puts under it.
//
// A spin or a shown prize is never lost: hiding the screen (the map's back key) stops the wheel
// where it is, and the prize under the pointer waits on the panel the next time it is shown.

#include <array>
#include <string>

#include "board/types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/physics2d/physics2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "rewards/wheel_gifts.h"

namespace bonbrio {

// The fixed pointer; its object carries the pointer's trigger collider.
class CandyWheelPointer : public platform::Component, public platform::TriggerListener {
  public:
    // The last segment that entered the pointer; empty until one has.
    std::string selectedGiftName;

    WheelGift GetSelectedGift() const { return WheelGiftFromName(selectedGiftName); }
    void OnTriggerEnter2D(platform::Collider2D* other) override;
};

class CandyWheelScript : public platform::SingletonBehaviour<CandyWheelScript> {
  public:
    // Degrees a frame at full speed and when the spin starts; negative turns clockwise.
    static constexpr float kStartSpeed = -10;
    static constexpr float kTopSpeed = -20;
    static constexpr float kRunDownSeconds = 4.5f;

    // Scene references.
    platform::Ref<platform::GameObject> wheel;
    platform::Ref<CandyWheelPointer> pointerScript;
    // The prize pictures in WheelGift order, all on the prize panel (their common parent, which
    // also holds the collect and double buttons). Each has a child "Image" and a hidden child
    // "x2Text", the double mark its flying copy shows instead.
    std::array<platform::Ref<platform::GameObject>, kWheelGiftCount> gifts;
    platform::Ref<platform::Button> spinButton;
    platform::Ref<platform::GameObject> spinButtonText;        // "FREE SPIN"
    platform::Ref<platform::GameObject> spinButtonVideoImage;  // a video icon: a spin for a video
    // Not pressed while the wheel turns.
    platform::Ref<platform::Button> closeButton;
    // Loops the spin sound (spinClip), then plays spinStoppingClip as the wheel runs down.
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClipHandle spinClip;
    platform::AudioClipHandle spinStoppingClip;
    platform::Ref<platform::Text> rvButtonRVCountText;  // watched "/" required
    platform::Ref<platform::Text> coinGiftText;         // the coin prize's amount
    platform::Ref<platform::GameObject> coinButton;     // where a collected prize flies

    // From the start of the speed-up until the run-down begins.
    bool spin = false;
    // A spin whose prize has not been shown yet.
    bool giveGift = false;
    float spinSpeed = 0;

    // The next spin is free: the first ever (no prize collected yet), or the one the map's
    // wheel lesson gives (TutorialMainmenu keeps that flag where the map has its lessons).
    bool CandyWheelFirstTime() const;
    void SetCandyWheelFirstTime(bool on);

    // Buttons.
    void ButtonSpinWithVideo();
    void ButtonCollect();
    void ButtonSpinWatchRVFor2x();
    // Also where a prize flight ends.
    void ButtonClose();

    // Starts a spin: the free one, or one a video paid for.
    void Spin();
    // One double video watched; the doubled prize once enough were.
    void Spin2xRVWatched();

    // A prize shown on the panel and not collected yet.
    bool PrizeShown() const { return prizeShown_; }
    // The prize of the last spin (shown, flying, or waiting on the panel).
    WheelGift prize() const { return prize_; }

    void OnSingletonAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    platform::Routine _StopSpin();
    platform::Routine _CollectGift(bool apply2x);
    void ShowSelectedGift();
    void SetSpinButtonLook();
    void StopSound();

    bool candyWheelFirstTime_ = false;
    bool spinStarted_ = false;  // from the press until the prize shows
    bool prizeShown_ = false;
    bool collecting_ = false;
    WheelGift prize_ = WheelGift::Coin25;
    platform::Tween speedTween_;
    platform::Ref<platform::GameObject> flyingCopy_;
};

}  // namespace bonbrio
