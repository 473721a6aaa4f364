#pragma once
// The countdown on the map's candy-wheel button. Collecting a prize stores the local date and
// time; until the remote waiting time (120 minutes unless tuned) has passed since then, the
// button is disabled and shows the time left, afterwards it is enabled and pulses.
//
// The time left is measured against the world's clock at scene start and at each collection,
// and counts down with frame time in between. The script sits on the button's timer text; the
// button is hidden until the player reaches level 8.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class CandyWheelTimerScript : public platform::SingletonBehaviour<CandyWheelTimerScript> {
  public:
    // The stored player progress from which the wheel shows.
    static constexpr int kFirstWheelLevel = 8;

    platform::Ref<platform::Button> wheelButton;
    platform::Ref<platform::Text> timerText;
    // Seconds until the wheel is available; 0 or less means available.
    double remainingTime = 0;

    // Stores now as the start of the countdown and restarts it.
    void SetTime();
    // Seconds from now until the wheel is available (negative once passed, -1 with nothing
    // stored). A start time ahead of the clock (the clock was put back) waits no longer than
    // one full period.
    double GetRemainingTime() const;
    // The button's endless pulse.
    void AnimateButton();

    void Start() override;
    void Update() override;

    // The stored form: year,month,day,hour,minute,second, plain decimals.
    static std::string FormatStartTime(const platform::LocalDateTime& t);
    // Seconds since 1970 of the six stored numbers read as a calendar date and time; nothing
    // when the text is not six numbers of a real date and time.
    static std::optional<std::int64_t> ParseStartTime(const std::string& text);
    // "HH:MM:SS" of a time left; the hours run 0-23, whole days are not shown.
    static std::string FormatCountdown(double seconds);
    // Writes the start time for the world's clock now, with or without a button on the map
    // (a prize collected on a screen of its own still starts the countdown).
    static void StoreStartTime(platform::World& world);

  private:
    // Shows the countdown, formatting it only when the whole second shown changes.
    void ShowCountdown();
    void SetButtonInteractable(bool on);

    platform::Tween pulse_;
    // The whole second the text shows; -1 while it shows none.
    std::int64_t shownSecond_ = -1;
};

}  // namespace bonbrio
