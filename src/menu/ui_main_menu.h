#pragma once
// The map scene's screen: the coin texts, the start screen of a chosen level (its title, the
// stars earned, the goals, the three start boosters with their locks, counts and picks), the
// play button that loads the game scene behind the loading cover, the coin store over the map,
// and the back key. The coin store's close button closes the store through it as its
// MapStoreScreen. Screens the map's panels and rewards bring (settings, wheel, chest, rate
// panel) are plain references: the back key and the scene start handle them whatever they are.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "rewards/map_store_screen.h"

namespace bonbrio {
class MenuPanels;
class UISidePanel;
}  // namespace bonbrio

namespace bonbrio {

class UIMainMenu : public platform::SingletonBehaviour<UIMainMenu>, public MapStoreScreen {
  public:
    using platform::SingletonBehaviour<UIMainMenu>::Instance;
    UIMainMenu() { MapStoreScreen::ProvideBy<UIMainMenu>(); }

    static constexpr int kStartBoosters = 3;
    static constexpr float kCloseSeconds = 0.7f;
    static constexpr float kLoadingFadeSeconds = 0.5f;
    static constexpr float kLoadingHoldSeconds = 1.0f;

    // Scene references.
    platform::Ref<platform::Text> coinText, iapCoinText;
    platform::Ref<platform::GameObject> startScreen;  // with an Animator: trigger "Close"
    platform::Ref<platform::Text> startScreenLevelText;
    std::array<platform::Ref<platform::GameObject>, 3> startScreenStars;
    // Each with a child text "Amount".
    std::vector<platform::Ref<platform::Image>> startScreenReqImages;
    // The parent of each lock carries the booster button's background image.
    std::array<platform::Ref<platform::GameObject>, kStartBoosters> startBoosterLockImages;
    platform::SpriteHandle startBoosterBGLockedSprite;
    std::array<platform::Ref<platform::GameObject>, kStartBoosters> startBoosterSelectedImages;
    std::array<platform::Ref<platform::Text>, kStartBoosters> startBoosterCntTexts;
    platform::Ref<platform::GameObject> unlockBoosterInfoScreen;
    platform::Ref<platform::GameObject> loadingScreen;
    // A level with no level file yet: its start screen says so instead of offering play.
    platform::Ref<platform::GameObject> startScreenGoals;
    platform::Ref<platform::GameObject> startScreenPlayButton;
    platform::Ref<platform::GameObject> startScreenComingSoon;
    platform::Ref<platform::GameObject> iapScreen;
    // Brought by the panels and rewards of the map; any of them may be missing. The settings
    // screen, the rate panel and the other small panels are the panels' own.
    platform::Ref<platform::GameObject> candyWheelScreen, chestOpenScreen, chestCloseScreen;
    platform::Ref<MenuPanels> panels;
    platform::Ref<UISidePanel> sidePanel;
    // What invitations earned, and the one-time terms card over everything.
    platform::Ref<platform::GameObject> inviteCoinScreen, termsScreen;

    // The pending load of the game scene.
    std::shared_ptr<platform::AsyncOperation> ao;

    void UpdateCoinTexts();
    // 0 = the stored highest unlocked level.
    void ButtonLevel(int levelNo);
    void StartScreenActive();
    void ButtonStartBooster(int index);
    void ButtonPlay();
    void ButtonStartScreenX();
    void ButtonIap();
    void ButtonIapScreenX() override;

    // Whether the chosen level has a level file (the start screen offers play).
    bool LevelPlayable() const { return levelPlayable_; }
    // The game scene is loading behind the cover.
    bool Loading() const;
    // Names of the screens on show, in a fixed order: "StartScreen", "UnlockBoosterInfoScreen",
    // "IAPScreen", "LoadingScreen", "CandyWheelScreen", "ChestOpenScreen", "ChestCloseScreen",
    // then the panels' (MenuPanels::ShownScreens), "SidePanel" while it is open,
    // "CollectInviteCoinScreen" and "TermsScreen".
    std::vector<std::string> ShownScreens() const;
    // Times the back key sent the app to the background.
    int BackgroundRequests() const { return backgroundRequests_; }

    void Start() override;
    // The back key.
    void Update() override;
    void OnDestroy() override;

  private:
    platform::Routine _StartScreenPassive(bool startGame);
    void ShowUnlockedBoosterLook(bool unlocked);
    void FillGoals();

    std::array<platform::SpriteHandle, kStartBoosters> unlockedBoosterBG_;
    bool levelPlayable_ = false;
    int startScreenShows_ = 0;
    bool closing_ = false;
    int backgroundRequests_ = 0;
};

}  // namespace bonbrio
