#pragma once
// The overlay screens that close a level in the game scene: the success screen with its stars,
// the out-of-moves offer (five more moves for 25 coins), the fail screen, and the skip button
// of the level-end booster show. It decides how a level may go on when the moves run out and
// where the player goes when a screen closes. The play loop below opens them as its
// LevelScreens.

#include <array>
#include <string>
#include <vector>

#include "blast/level_screens.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

class UIGameScene : public platform::SingletonBehaviour<UIGameScene>, public LevelScreens {
  public:
    using platform::SingletonBehaviour<UIGameScene>::Instance;
    UIGameScene() { LevelScreens::ProvideBy<UIGameScene>(); }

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
    void IAPScreenOpen();
    void Return2MainMenu();

    // Buttons.
    void ButtonOutOfMovesScreenKeepPlaying();
    void ButtonOutOfMovesScreenWatchRV();
    void ButtonOutOfMovesScreenEndGame();
    void ButtonSuccessScreenContinue();
    void ButtonSuccessScreenX();
    void ButtonFailScreenTryAgain();
    void ButtonFailScreenX();
    void ButtonSkip();

    // Names of the overlay screens on show, in a fixed order.
    std::vector<std::string> ShownScreens() const;
    bool OutOfMovesShown() const { return outOfMovesShown; }
    int KeepPlayingTimes() const { return keepPlayingTimes; }

    void Start() override;

  private:
    platform::Routine _PanelSlideIn(platform::GameObject* screen);
    platform::Routine _PanelSlideOut(platform::GameObject* screen, int followUp);
    platform::Routine _OutOfMovesScreenPassive();
    platform::Routine _PutStars(int starCount);
    int RequiredKeepPlayingVideos() const;

    bool outOfMovesShown = false;
    int keepPlayingTimes = 0;
    bool skipPressed = false;
};

}  // namespace bonbrio
