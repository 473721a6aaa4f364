#pragma once
// Every overlay screen of the game scene: the in-level settings menu with the music and sound
// switches, the quit screen, the out-of-moves offer (five more moves for 25 coins, or two for
// rewarded videos), the success screen with its stars, the fail screen, the coin store opened
// from the game, the skip button of the level-end booster show, and the back key. It decides
// how a level may go on when the moves run out and where the player goes when a screen closes.
// The play loop below opens the closing screens as its LevelScreens; the ability shop opens the
// coin store as its CoinStore. The banner shows while the scene lives.

#include <array>
#include <string>
#include <vector>

#include "abilities/coin_store.h"
#include "blast/level_screens.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class UIGameScene : public platform::SingletonBehaviour<UIGameScene>,
                    public LevelScreens,
                    public CoinStore {
  public:
    using platform::SingletonBehaviour<UIGameScene>::Instance;
    UIGameScene() {
        LevelScreens::ProvideBy<UIGameScene>();
        CoinStore::ProvideBy<UIGameScene>();
    }

    // Scene references. The screens are the scene kit's panels: the full screens' "Overlay"
    // dims as their "BG" slides; the out-of-moves offer slides over a "Dim" that stays.
    platform::Ref<platform::GameObject> successScreen;
    platform::Ref<platform::GameObject> failScreen;
    platform::Ref<platform::GameObject> outOfMovesScreen;
    platform::Ref<platform::Text> outOfMovesRVCountText;
    std::array<platform::Ref<platform::GameObject>, 3> successScreenStars;
    platform::Ref<platform::Text> successScreenLevelText, successScreenScoreText;
    platform::Ref<platform::Text> failScreenLevelText, failScreenScoreText;
    platform::Ref<platform::GameObject> skipButton;
    platform::Ref<platform::GameObject> settingsMenu;
    platform::Ref<platform::Image> musicButtonImage, sfxButtonImage;
    platform::SpriteHandle musicOn, musicOff, volumeOn, volumeOff;
    platform::Ref<platform::GameObject> quitScreen;
    platform::Ref<platform::GameObject> iapScreen;
    platform::Ref<platform::Text> iapCoinText;
    // What the out-of-moves offer's video deal is worth, and the balance beside its coin offer.
    platform::Ref<platform::Text> outOfMovesRVOfferText;
    platform::Ref<platform::Text> outOfMovesCoinText;

    // Coins for five more moves, and the videos each video continue needs until the remote
    // configuration says otherwise.
    static constexpr int kKeepPlayingPrice = 25;
    static constexpr int kKeepPlayingMoves = 5;
    static constexpr int kKeepPlayingRVMoves = 2;

    void OutOfMovesScreenActive(int score) override;
    void OutOfMovesRVWatched();
    void SuccessScreenActive(int starCount, int score) override;
    void FailScreenActive(int score);
    void ActivateSkipButton() override;
    void DeactivateSkipButton() override;
    bool SkipPressed() const override { return skipPressed; }
    void IAPScreenOpen() override;
    void ButtonIAPScreenX();
    void QuitScreenActive();
    void Return2MainMenu();

    // Buttons.
    void ButtonSettings();
    void ButtonCloseSettings();
    void ButtonSettingsMusic();
    void ButtonSettingsSFX();
    void ButtonSettingsExit();
    void ButtonQuitScreenPlayOn();
    void ButtonQuitScreenQuitGame();
    void ButtonOutOfMovesScreenKeepPlaying();
    void ButtonOutOfMovesScreenWatchRV();
    void ButtonOutOfMovesScreenEndGame();
    void ButtonSuccessScreenContinue();
    void ButtonSuccessScreenX();
    void ButtonFailScreenTryAgain();
    void ButtonFailScreenX();
    void ButtonSkip();

    // Names of the overlay screens on show, in a fixed order: "OutOfMovesScreen",
    // "SuccessScreen", "FailScreen", "IAPScreen", "SettingsMenu", "QuitScreen".
    std::vector<std::string> ShownScreens() const;
    bool OutOfMovesShown() const { return outOfMovesShown; }
    int KeepPlayingTimes() const { return keepPlayingTimes; }

    void Start() override;
    // The back key.
    void Update() override;
    void OnDestroy() override;

  private:
    platform::Routine _PanelSlideIn(platform::GameObject* screen);
    platform::Routine _PanelSlideOut(platform::GameObject* screen, int followUp);
    platform::Routine _OutOfMovesScreenPassive();
    platform::Routine _QuitScreenPassive();
    platform::Routine _PutStars(int starCount);
    int RequiredKeepPlayingVideos() const;
    void ShowOutOfMovesProgress(int watched, int required);
    void ShowOutOfMovesBalance();

    bool outOfMovesShown = false;
    int keepPlayingTimes = 0;
    bool skipPressed = false;
};

}  // namespace bonbrio
