/*
 * Opens and closes the panels around the end of a level and turns each button press into the next
 * step. Most panels leave through _PanelSlideOut, whose follow-up value picks the scene to load
 * afterwards; the out-of-moves offer closes through its own routine because play resumes behind
 * it. A level can go on for coins or for watched videos, and both ways end in
 * KeepPlayingMoreMoves. Video continues are counted here, while the videos watched towards the
 * next one are tallied in UserSettings.
 */
#include "progress/ui_game_scene.h"

#include "abilities/ability_controller.h"
#include "blast/game_manager.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "goals/requirements_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/tween/tween_manager.h"
#include "presentation/bg_music_controller.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"
#include "scenes/kit/panels.h"
#include "services/admob_controller.h"
#include "services/firebase_controller.h"
#include "services/game_analytics.h"
#include "services/iron_source_controller.h"

namespace bonbrio {

using platform::Ease;
using platform::GameObject;
using platform::Routine;
using platform::Seconds;

namespace {

// What _PanelSlideOut does once its panel is hidden. kToMapAfterSuccess differs from kToMap only
// in offering the ads a turn before the map loads.
enum FollowUp { kNothing = 0, kToMapAfterSuccess = 1, kToMap = 2, kTryAgain = 3 };

std::string LevelTitle() {
    return "Level " + std::to_string(Constants::ActiveLevel());
}

// A screen that is not set in the scene counts as not shown.
bool Shown(const platform::Ref<GameObject>& o) {
    return o && o->activeSelf();
}

}  // namespace

// The camera rule by numbers: a 1080 by 2400 screen has an aspect of 0.45, below 0.55, and gets
// size 5; 1080 by 1920 gives 0.5625 and keeps the scene's own size.
void UIGameScene::Start() {
    // A watched video comes back here, however long the service takes.
    IronSourceController::SetRewardHandler(RewardType::KeepPlaying, this,
                                           [this] { OutOfMovesRVWatched(); });
    // The scene is built with the switches on.
    if (const UserSettings* settings = UserSettings::Instance(world())) {
        if (!settings->IsMusicOn() && musicButtonImage)
            musicButtonImage->sprite = musicOff;
        if (!settings->IsSFXOn() && sfxButtonImage)
            sfxButtonImage->sprite = volumeOff;
    }
    // Tall phones see the whole board.
    if (platform::Camera* cam = platform::Camera::main(world()); cam && cam->aspect() < 0.55f)
        cam->orthographicSize = 5;
    if (AdmobController* ads = AdmobController::Instance(world()))
        ads->BannerShow();
}

// Pairs with the BannerShow in Start, so the banner goes when this screen object does.
void UIGameScene::OnDestroy() {
    if (AdmobController* ads = AdmobController::Instance(world()))
        ads->BannerHide();
}

// Back handles one layer per press, in this order: the ability overlay, then the quit screen, and
// with neither open it brings up the quit screen. The early returns matter, as without them the
// press that closes an overlay would also open the quit screen.
void UIGameScene::Update() {
    if (!world().input().BackPressed())
        return;
    if (AbilityController* abilities = AbilityController::Instance(world())) {
        const GameObject* overlay = abilities->AbilityOverlay();
        if (overlay && overlay->activeSelf()) {
            abilities->CloseAbilitySelection();
            return;
        }
    }
    if (Shown(quitScreen)) {
        ButtonQuitScreenPlayOn();
        return;
    }
    // Over any other screen too: the quit screen opens above it.
    ButtonSettingsExit();
}

void UIGameScene::ButtonSettings() {
    if (Shown(settingsMenu)) {
        ButtonCloseSettings();
        return;
    }
    if (settingsMenu)
        settingsMenu->SetActive(true);
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::ButtonCloseSettings() {
    if (settingsMenu)
        settingsMenu->SetActive(false);
    PlaySound(GameSounds::closePopup, 0);
}

void UIGameScene::ButtonSettingsMusic() {
    if (UserSettings* settings = UserSettings::Instance(world())) {
        // Worked out once, so the stored setting and the picture cannot disagree. Without a
        // UserSettings nothing switches, but the click is still heard.
        const bool on = !settings->IsMusicOn();
        settings->SetMusicOnOff(on);
        if (musicButtonImage)
            musicButtonImage->sprite = on ? musicOn : musicOff;
    }
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::ButtonSettingsSFX() {
    if (UserSettings* settings = UserSettings::Instance(world())) {
        const bool on = !settings->IsSFXOn();
        settings->SetSFXOnOff(on);
        if (sfxButtonImage)
            sfxButtonImage->sprite = on ? volumeOn : volumeOff;
    }
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::ButtonSettingsExit() {
    if (settingsMenu)
        settingsMenu->SetActive(false);
    QuitScreenActive();
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::QuitScreenActive() {
    if (quitScreen)
        StartRoutine(_PanelSlideIn(quitScreen.get()));
}

// Not a coroutine itself: it passes on the routine made by _PanelSlideOut, which the caller has to
// start.
Routine UIGameScene::_QuitScreenPassive() {
    return _PanelSlideOut(quitScreen.get(), kNothing);
}

void UIGameScene::ButtonQuitScreenPlayOn() {
    if (quitScreen)
        StartRoutine(_QuitScreenPassive());
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::ButtonQuitScreenQuitGame() {
    // The attempt is abandoned: nothing of it is kept.
    Return2MainMenu();
}

int UIGameScene::RequiredKeepPlayingVideos() const {
    // The remote values say how many videos the first, second and third continue cost
    // (1, 2 and 3 unless tuned).
    const int index = keepPlayingTimes < 0 ? 0 : keepPlayingTimes > 2 ? 2 : keepPlayingTimes;
    // Without remote values the price climbs by one per video continue: keepPlayingTimes 1 gives
    // index 1 and so 2 videos. The clamp above keeps the index within the three price steps, also
    // once keepPlayingTimes has reached 3.
    if (const FirebaseController* remote = FirebaseController::Instance())
        return remote->GetRVCount(static_cast<RVCountType>(index));
    return index + 1;
}

// Does not wait for the slide: the routine ends as soon as the move and its sound are started.
Routine UIGameScene::_PanelSlideIn(GameObject* screen) {
    kit::SlideIn(screen, kit::kDropIn);
    PlaySound(GameSounds::slideIn, 0);
    co_return;
}

Routine UIGameScene::_PanelSlideOut(GameObject* screen, int followUp) {
    // Taken before the wait, because the raw pointer may no longer be valid after it. If the panel
    // is gone by then, only the hiding is skipped; the follow-up still runs.
    platform::Ref<GameObject> screenRef(screen);
    kit::SlideOut(screen, kit::kDropIn);
    PlaySound(GameSounds::slideOut, 0);
    co_await Seconds(kit::kSlideSeconds);
    if (screenRef)
        screenRef->SetActive(false);
    switch (followUp) {
        case kToMapAfterSuccess:
            // The ads decide whether one is due.
            if (AdmobController* ads = AdmobController::Instance(world()))
                ads->InterstitialShow();
            Return2MainMenu();
            break;
        case kToMap:
            Return2MainMenu();
            break;
        case kTryAgain:
            world().scenes().LoadScene("GameScene");
            break;
        default:
            break;
    }
}

void UIGameScene::OutOfMovesScreenActive(int score) {
    // outOfMovesShown is set by a coin continue, not by showing the offer, so a level continued
    // for coins gets no second offer of either kind. keepPlayingTimes counts completed video
    // continues: 0, 1 and 2 still lead to the offer, 3 goes to the fail screen.
    if (outOfMovesShown || keepPlayingTimes > 2 || !outOfMovesScreen) {
        FailScreenActive(score);
        return;
    }
    // The tally is kept outside this object and cleared here only when a continue is completed, so
    // videos already watched towards it show up again when the offer reopens.
    const int watched =
        UserSettings::Instance() ? UserSettings::Instance()->GetKeepPlayingWatchedRVCount() : 0;
    ShowOutOfMovesProgress(watched, RequiredKeepPlayingVideos());
    ShowOutOfMovesBalance();
    kit::SlideIn(outOfMovesScreen.get(), kit::kSweepAcross);
    PlaySound(GameSounds::slideIn, 0);
    if (BGMusicController* music = BGMusicController::Instance())
        music->PlayGameFailClip();
}

// Shared by the coin and the video continue. Both grant the moves right after starting it, without
// waiting for the slide, while the play music comes back only once the offer is hidden.
Routine UIGameScene::_OutOfMovesScreenPassive() {
    kit::SlideOut(outOfMovesScreen.get(), kit::kSweepAcross);
    PlaySound(GameSounds::slideOut, 0);
    co_await Seconds(kit::kSlideSeconds);
    if (outOfMovesScreen)
        outOfMovesScreen->SetActive(false);
    if (BGMusicController* music = BGMusicController::Instance())
        music->PlayGamePlayClip();
}

// The offer names the full number of videos, not what is left: with 1 of 2 watched it still reads
// "Watch 2 videos for +2 moves".
void UIGameScene::ShowOutOfMovesProgress(int watched, int required) {
    if (outOfMovesRVCountText)
        outOfMovesRVCountText->text = VideoProgressText(watched, required);
    if (outOfMovesRVOfferText)
        outOfMovesRVOfferText->text = "Watch " + std::to_string(required) +
                                      (required == 1 ? " video" : " videos") + " for +" +
                                      std::to_string(kKeepPlayingRVMoves) + " moves";
}

void UIGameScene::ShowOutOfMovesBalance() {
    if (outOfMovesCoinText)
        if (const UserSettings* settings = UserSettings::Instance())
            outOfMovesCoinText->text = std::to_string(settings->GetCoinCount());
}

void UIGameScene::ButtonOutOfMovesScreenKeepPlaying() {
    UserSettings* settings = UserSettings::Instance();
    // Checked before anything is taken. With 24 coins the store opens and the offer stays up
    // behind it; with 25 the price is paid and 0 remain. Missing settings lead to the store as
    // well.
    if (!settings || settings->GetCoinCount() < kKeepPlayingPrice) {
        IAPScreenOpen();
        return;
    }
    settings->RemoveCoins(kKeepPlayingPrice);
    StartRoutine(_OutOfMovesScreenPassive());
    if (GameManager* gm = GameManager::Instance())
        gm->KeepPlayingMoreMoves(kKeepPlayingMoves);
    PlaySound(GameSounds::buttonClick, 0);
    outOfMovesShown = true;
    GameAnalytics::SpendVirtualCurrency("KeepPlaying", kKeepPlayingPrice);
}

void UIGameScene::ButtonOutOfMovesScreenWatchRV() {
    PlaySound(GameSounds::buttonClick, 0);
    // Grants nothing here. The reward comes back later through the handler registered in Start,
    // which calls OutOfMovesRVWatched.
    if (IronSourceController* ads = IronSourceController::Instance())
        ads->ShowRewardedVideo(RewardType::KeepPlaying);
    else
        platform::Log("UIGameScene: no rewarded-video service");
}

// Counts one watched video and completes the continue when enough are in. For the second continue
// (keepPlayingTimes 1, 2 videos required) the first video stores 1 and updates the text; the next
// one reaches 2, clears the tally, adds the moves and raises keepPlayingTimes to 2.
void UIGameScene::OutOfMovesRVWatched() {
    UserSettings* settings = UserSettings::Instance();
    if (!settings)
        return;
    static const char* kEvents[] = {"KeepPlay_RV_first", "KeepPlay_RV_second", "KeepPlay_RV_third"};
    const int watched = settings->GetKeepPlayingWatchedRVCount() + 1;
    // Keeps the index inside the three event names; beyond them the event is left out but the
    // video still counts.
    if (keepPlayingTimes >= 0 && keepPlayingTimes < 3)
        GameAnalytics::LogEvent(kEvents[keepPlayingTimes], "#OfVideoWatched", watched);
    const int required = RequiredKeepPlayingVideos();
    if (watched < required) {
        settings->SetKeepPlayingWatchedRVCount(watched);
        ShowOutOfMovesProgress(watched, required);
        return;
    }
    settings->SetKeepPlayingWatchedRVCount(0);
    StartRoutine(_OutOfMovesScreenPassive());
    if (GameManager* gm = GameManager::Instance())
        gm->KeepPlayingMoreMoves(kKeepPlayingRVMoves);
    // Must come last: the event name and the required number above both belong to the continue
    // being paid for, not to the following one.
    ++keepPlayingTimes;
}

void UIGameScene::ButtonOutOfMovesScreenEndGame() {
    Return2MainMenu();
}

void UIGameScene::SuccessScreenActive(int starCount, int score) {
    if (!successScreen)
        return;
    StartRoutine(_PanelSlideIn(successScreen.get()));
    if (successScreenLevelText)
        successScreenLevelText->text = LevelTitle();
    if (successScreenScoreText)
        successScreenScoreText->text = std::to_string(score);
    StartRoutine(_PutStars(starCount));
}

// Runs beside the panel's slide. Stars appear at 0.5, 1.0 and 1.5 seconds, and each 0.4 second
// fade is over before the next star starts. A count above 3 is cut to the three slots, and zero or
// less shows none. A star missing from the scene still gets its sound and its pause.
Routine UIGameScene::_PutStars(int starCount) {
    co_await Seconds(0.5f);
    static const GameSounds kStarSounds[] = {GameSounds::putStar1, GameSounds::putStar2,
                                             GameSounds::putStar3};
    for (int i = 0; i < starCount && i < 3; ++i) {
        PlaySound(kStarSounds[i], 0);
        if (GameObject* star = successScreenStars[i].get()) {
            star->SetActive(true);
            platform::Tweens().Fade(star, 1, 0.4f).SetEase(Ease::OutCubic);
        }
        co_await Seconds(0.5f);
    }
}

void UIGameScene::ButtonSuccessScreenContinue() {
    StartRoutine(_PanelSlideOut(successScreen.get(), kToMapAfterSuccess));
    PlaySound(GameSounds::buttonClick, 0);
    // Recorded while the panel is still sliding out, so the request is in place before the map
    // loads. The X button takes the same way out without it.
    if (GameController* run = GameController::Instance())
        run->SetContinuePressed();
}

void UIGameScene::ButtonSuccessScreenX() {
    StartRoutine(_PanelSlideOut(successScreen.get(), kToMapAfterSuccess));
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::FailScreenActive(int score) {
    if (RequirementsController* goals = RequirementsController::Instance())
        goals->SetFailScreenRequirements();
    if (!failScreen)
        return;
    StartRoutine(_PanelSlideIn(failScreen.get()));
    if (failScreenLevelText)
        failScreenLevelText->text = LevelTitle();
    if (failScreenScoreText)
        failScreenScoreText->text = std::to_string(score);
    if (BGMusicController* music = BGMusicController::Instance())
        music->PlayGameFailClip();
}

void UIGameScene::ButtonFailScreenTryAgain() {
    StartRoutine(_PanelSlideOut(failScreen.get(), kTryAgain));
    PlaySound(GameSounds::buttonClick, 0);
}

void UIGameScene::ButtonFailScreenX() {
    StartRoutine(_PanelSlideOut(failScreen.get(), kToMap));
    PlaySound(GameSounds::closePopup, 0);
}

void UIGameScene::ActivateSkipButton() {
    if (skipButton)
        skipButton->SetActive(true);
}

void UIGameScene::DeactivateSkipButton() {
    if (skipButton)
        skipButton->SetActive(false);
}

void UIGameScene::ButtonSkip() {
    // Nothing in this class sets it back, so SkipPressed stays true for the rest of this object's
    // life.
    skipPressed = true;
    DeactivateSkipButton();
}

void UIGameScene::IAPScreenOpen() {
    // Read once: a purchase made in the store does not change it.
    if (iapCoinText)
        if (const UserSettings* settings = UserSettings::Instance())
            iapCoinText->text = std::to_string(settings->GetCoinCount());
    if (iapScreen)
        iapScreen->SetActive(true);
}

void UIGameScene::ButtonIAPScreenX() {
    if (iapScreen)
        iapScreen->SetActive(false);
    PlaySound(GameSounds::closePopup, 0);
    // The offer that opened the store shows what was bought.
    ShowOutOfMovesBalance();
}

void UIGameScene::Return2MainMenu() {
    world().scenes().LoadScene("MainMenu");
}

// The list in the loop fixes the order of the result, and the names are those of the scene
// objects. A panel that is sliding out still counts, since it is deactivated only after the slide.
std::vector<std::string> UIGameScene::ShownScreens() const {
    std::vector<std::string> shown;
    for (const auto* screen :
         {&outOfMovesScreen, &successScreen, &failScreen, &iapScreen, &settingsMenu, &quitScreen})
        if (Shown(*screen))
            shown.push_back((*screen)->name());
    return shown;
}

}  // namespace bonbrio
