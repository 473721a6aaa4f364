/*
 * Runs the candy wheel from the press on the spin button to the flight of the prize. A routine
 * sets the speed through tweens, Update turns the wheel by it and notices the stop, and the
 * pointer's last trigger contact names the prize. Three flags carry the state: spinStarted_, then
 * prizeShown_, then collecting_, and a new spin is refused while one of them is set. The prize is
 * granted before its flight begins, so hiding the screen can cut the animation short without
 * losing it. Videos answer through handlers registered on awake, which check the state again
 * because it may have changed in the meantime.
 */
#include "rewards/candy_wheel_script.h"

#include <cmath>

#include "board/game_sounds.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_manager.h"
#include "presentation/sound_files.h"
#include "progress/user_settings.h"
#include "rewards/candy_wheel_timer_script.h"
#include "rewards/reward_flight.h"
#include "services/firebase_controller.h"
#include "services/game_analytics.h"
#include "services/iron_source_controller.h"
#include "tutorials/tutorial_mainmenu.h"

namespace bonbrio {

using platform::GameObject;

namespace {

// Starts the map button's countdown, with the button's script when the map shows one.
void StartCountdown() {
    // Both branches store the same start time. Going through the timer script also refreshes the
    // remaining time it is counting down; without it, the script reads the stored time when it
    // starts.
    if (CandyWheelTimerScript* timer = CandyWheelTimerScript::Instance())
        timer->SetTime();
    else if (platform::World::HasCurrent())
        CandyWheelTimerScript::StoreStartTime(platform::World::Current());
}

}  // namespace

// Each entry overwrites the one before and leaving a segment is not tracked, so the name is still
// there when the wheel stands still and no new contact comes.
void CandyWheelPointer::OnTriggerEnter2D(platform::Collider2D* other) {
    if (other && other->gameObject())
        selectedGiftName = other->gameObject()->name();
}

void CandyWheelScript::OnSingletonAwake() {
    // The very first spin is free: a player who never collected a prize has no countdown
    // stored. The map's wheel lesson may give the free spin as well.
    if (platform::Prefs().GetString(UserSettings::kCandyWheelTimerStartTimeKey, "").empty())
        candyWheelFirstTime_ = true;
    // A video's reward comes back later through these handlers and not as a result of
    // ShowRewardedVideo.
    IronSourceController::SetRewardHandler(RewardType::Spin, this, [this] { Spin(); });
    IronSourceController::SetRewardHandler(RewardType::Spin2x, this, [this] { Spin2xRVWatched(); });
}

// There are two sources of a free spin, this screen's own flag and the lesson's, and either one is
// enough.
bool CandyWheelScript::CandyWheelFirstTime() const {
    const TutorialMainmenu* lessons = TutorialMainmenu::Instance(world());
    return candyWheelFirstTime_ || (lessons && lessons->CandyWheelFirstTime());
}

// Turning it off clears both flags; otherwise the one left over would give a second free spin.
// Turning it on sets the lessons' flag when there are lessons, and this screen's own flag only
// when there are none.
void CandyWheelScript::SetCandyWheelFirstTime(bool on) {
    TutorialMainmenu* lessons = TutorialMainmenu::Instance(world());
    if (lessons)
        lessons->SetCandyWheelFirstTime(on);
    // A spin uses up whichever free spin there was.
    if (!on || !lessons)
        candyWheelFirstTime_ = on;
}

void CandyWheelScript::SetSpinButtonLook() {
    const bool free = CandyWheelFirstTime();
    if (spinButtonText)
        spinButtonText->SetActive(free);
    if (spinButtonVideoImage)
        spinButtonVideoImage->SetActive(!free);
}

void CandyWheelScript::OnEnable() {
    // A second copy of the screen must not touch the panel or the buttons.
    if (Instance() != this)
        return;
    if (prizeShown_) {
        // A prize left on the panel (or a spin the screen was hidden in) waits for its player.
        ShowSelectedGift();
        return;
    }
    for (const auto& g : gifts)
        if (g)
            g->SetActive(false);
    // All the pictures hang on one panel, so the parent of the first is enough to hide it.
    if (gifts[0] && gifts[0]->parent())
        gifts[0]->parent()->SetActive(false);
    if (spinButton)
        spinButton->SetInteractable(true);
    if (closeButton)
        closeButton->SetInteractable(true);
    SetSpinButtonLook();
}

void CandyWheelScript::OnDisable() {
    if (Instance() != this)
        return;
    // The routines stop with the screen; what they were doing ends here.
    if (spinStarted_) {
        // A tween left running would go on writing spinSpeed after it was set to 0 and turn the
        // wheel again. Clearing giveGift as well keeps Update from awarding the same spin a second
        // time.
        speedTween_.Kill();
        spin = false;
        spinSpeed = 0;
        giveGift = false;
        spinStarted_ = false;
        // The wheel stays where it was hidden, so the last segment that entered the pointer
        // decides. Without a pointer the prize is the coins. OnEnable shows it when the screen
        // returns.
        prize_ = pointerScript ? pointerScript->GetSelectedGift() : WheelGift::Coin25;
        prizeShown_ = true;
    }
    if (collecting_) {
        // Granted before the flight began: only the picture is left to tidy.
        if (flyingCopy_)
            world().Destroy(flyingCopy_.get());
        if (gifts[0] && gifts[0]->parent())
            gifts[0]->parent()->SetActive(false);
        collecting_ = false;
    }
    StopSound();
}

void CandyWheelScript::StopSound() {
    if (aSource)
        aSource->Stop();
}

void CandyWheelScript::ButtonSpinWithVideo() {
    if (spinStarted_ || prizeShown_ || collecting_)
        return;
    if (CandyWheelFirstTime()) {
        SetCandyWheelFirstTime(false);
        Spin();
        return;
    }
    // The spin comes with the video's reward.
    if (IronSourceController* videos = IronSourceController::Instance())
        videos->ShowRewardedVideo(RewardType::Spin);
}

void CandyWheelScript::Spin() {
    if (spinStarted_ || prizeShown_ || collecting_) {
        platform::Log("CandyWheelScript: a spin while the wheel is busy");
        return;
    }
    // A spin paid for while the screen was away brings it back.
    if (!gameObject()->activeSelf())
        gameObject()->SetActive(true);
    // The screen's own switch can be on while a parent is off, and then no spin starts. Bringing
    // the screen back runs OnEnable, which makes the buttons pressable, so they may be disabled
    // only after this point.
    if (!gameObject()->activeInHierarchy()) {
        platform::Log("CandyWheelScript: a spin with the wheel off screen");
        return;
    }
    // Set half a second before the wheel moves: hiding the screen during that pause already counts
    // as a spin, and OnDisable turns it into a prize.
    spinStarted_ = true;
    // At once: a second tap in the first half second must not start a second spin.
    if (spinButton)
        spinButton->SetInteractable(false);
    if (closeButton)
        closeButton->SetInteractable(false);
    GameAnalytics::LogEvent("FirstSpin_RV");
    StartRoutine(_StopSpin());
}

// Takes 0.5 seconds of pause, 2.5 to 4.5 of speeding up and 4.5 of running down, so about 7.5 to
// 9.5 in all. The routine ends when the run-down begins; Update finds the actual stop.
platform::Routine CandyWheelScript::_StopSpin() {
    co_await platform::Seconds(0.5f);
    spin = true;
    giveGift = true;
    spinSpeed = kStartSpeed;
    if (aSource && IsSfxSwitchOn()) {
        if (spinClip)
            aSource->SetClip(spinClip);
        aSource->SetLoop(true);
        aSource->Play();
    }
    // How long it speeds up decides where it stops.
    const float speedUp = world().random().Range(2.5f, 4.5f);
    speedTween_ =
        platform::Tweens()
            .Value(
                kStartSpeed, kTopSpeed, speedUp, [this](float v) { spinSpeed = v; }, gameObject())
            .SetEase(platform::Ease::OutCubic);
    co_await platform::Seconds(speedUp);
    // The speed is still negative here, so Update keeps turning the wheel and does not yet take
    // the prize.
    spin = false;
    if (aSource && IsSfxSwitchOn()) {
        aSource->Stop();
        aSource->SetClip(spinStoppingClip);
        aSource->SetLoop(false);
        aSource->Play();
    }
    // Starting from the current spinSpeed and not from kTopSpeed avoids a jump if the speed-up did
    // not quite reach its end.
    speedTween_ =
        platform::Tweens()
            .Value(
                spinSpeed, 0, kRunDownSeconds, [this](float v) { spinSpeed = v; }, gameObject())
            .SetEase(platform::Ease::OutCubic);
}

void CandyWheelScript::Update() {
    // Speeds are negative, so a speed below 0 means the wheel is still running down. The remainder
    // keeps the angle small without a visible jump: -355 - 20 = -375 becomes -15.
    if (wheel && (spin || spinSpeed < 0))
        wheel->SetLocalRotation(std::fmod(wheel->localRotation() + spinSpeed, 360.0f));
    // giveGift rises together with spin, after the opening pause. Without it, the pause, with its
    // speed of 0, would look like a finished spin.
    if (giveGift && !spin && spinSpeed >= 0) {
        giveGift = false;
        spinStarted_ = false;
        prize_ = pointerScript ? pointerScript->GetSelectedGift() : WheelGift::Coin25;
        prizeShown_ = true;
        ShowSelectedGift();
    }
}

// Used both when the wheel stops and when a waiting prize is shown again, so it sets everything
// anew. The spin button stays off until the prize is collected, but the player may close the
// screen and come back.
void CandyWheelScript::ShowSelectedGift() {
    GameObject* g = gifts[static_cast<std::size_t>(prize_)].get();
    if (spinButton)
        spinButton->SetInteractable(false);
    if (closeButton)
        closeButton->SetInteractable(true);
    // The amount shown comes from WheelCoinReward and not from the number in the prize's name.
    if (prize_ == WheelGift::Coin25 && coinGiftText)
        coinGiftText->text = std::to_string(WheelCoinReward());
    if (rvButtonRVCountText) {
        const UserSettings* settings = UserSettings::Instance();
        rvButtonRVCountText->text =
            VideoProgressText(settings ? settings->GetSpinx2WatchedRVCount() : 0,
                              RequiredVideos(RVCountType::Spin2x));
    }
    if (!g)
        return;
    // A fade cut off by hiding the screen must not run against the new one. The picture is made
    // transparent before it is activated, so it does not flash at full strength.
    platform::Tweens().KillTweensOf(g);
    platform::Tweens().Fade(g, 0, 0);
    if (GameObject* panel = g->parent())
        panel->SetActive(true);
    g->SetActive(true);
    platform::Tweens().Fade(g, 1, 0.5f);
}

// The grant and the countdown come before the animation, so neither depends on the flight reaching
// its end.
void CandyWheelScript::ButtonCollect() {
    if (!prizeShown_ || collecting_)
        return;
    GrantWheelGift(prize_, false);
    StartCountdown();
    StartRoutine(_CollectGift(false));
}

void CandyWheelScript::ButtonSpinWatchRVFor2x() {
    if (!prizeShown_ || collecting_)
        return;
    if (IronSourceController* videos = IronSourceController::Instance())
        videos->ShowRewardedVideo(RewardType::Spin2x);
}

void CandyWheelScript::Spin2xRVWatched() {
    UserSettings* settings = UserSettings::Instance();
    if (!settings)
        return;
    if (!prizeShown_ || collecting_) {
        platform::Log("CandyWheelScript: a double video with no prize to double");
        return;
    }
    // Progress is kept in the store between videos. If two are required, the first stores 1 and
    // returns with the prize still waiting; the second sets the count back to 0 and grants the
    // double prize.
    const int watched = settings->GetSpinx2WatchedRVCount() + 1;
    GameAnalytics::LogEvent("Spin_RV", "#OfVideoWatched", watched);
    const int required = RequiredVideos(RVCountType::Spin2x);
    if (rvButtonRVCountText)
        rvButtonRVCountText->text = VideoProgressText(watched, required);
    if (watched < required) {
        settings->SetSpinx2WatchedRVCount(watched);
        return;
    }
    settings->SetSpinx2WatchedRVCount(0);
    GrantWheelGift(prize_, true);
    // The coin prize shows its doubled amount; every other prize flies with the double mark.
    const bool coins = prize_ == WheelGift::Coin25;
    if (coins && coinGiftText)
        coinGiftText->text = std::to_string(2 * WheelCoinReward());
    StartCountdown();
    StartRoutine(_CollectGift(!coins));
}

platform::Routine CandyWheelScript::_CollectGift(bool apply2x) {
    collecting_ = true;
    // From here collecting_ takes over from prizeShown_ in refusing spins and further collecting,
    // and a hidden screen no longer treats the prize as waiting.
    prizeShown_ = false;
    const WheelGift gift = prize_;
    GameObject* g = gifts[static_cast<std::size_t>(gift)].get();
    if (g && coinButton)
        flyingCopy_ = FlyToCoinButton(g, coinButton.get(), apply2x);
    if (g)
        g->SetActive(false);
    co_await platform::Seconds(RewardFlightSeconds());
    if (flyingCopy_)
        world().Destroy(flyingCopy_.get());
    if (g && g->parent())
        g->parent()->SetActive(false);
    // Cleared before ButtonClose hides the screen, so OnDisable finds no flight left to tidy up.
    collecting_ = false;
    GameAnalytics::EarnVirtualCurrency("CandyWheel", std::string(WheelGiftName(gift)));
    ButtonClose();
}

// prizeShown_ is left alone, so closing over a prize not yet collected keeps it for the next time.
void CandyWheelScript::ButtonClose() {
    PlaySound(GameSounds::closePopup, 0);
    gameObject()->SetActive(false);
}

}  // namespace bonbrio
