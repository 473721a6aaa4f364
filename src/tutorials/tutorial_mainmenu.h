#pragma once
// The map's lessons, each shown once: the star chest when the player's progress reaches level 2
// (the chest's notice with the chest button in front of it), the candy wheel with one free spin
// at level 8 (the wheel's screen with its button in front, and a message) and the start boosters
// at level 7 (an overlay on the start screen that leaves the booster slots lit, and a message).
// A lesson is stored as seen as soon as it shows, so leaving the map never shows it twice; the
// free spin lasts only as long as the map does.
//
// Also the notice that tells the start boosters are still locked, which hides itself.

#include <string>

#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/ui/graphic.h"
#include "scenes/kit/lift.h"
#include "tutorials/menu_tutorials.h"

namespace bonbrio {

class TutorialMainmenu : public platform::SingletonBehaviour<TutorialMainmenu>,
                         public MenuTutorials {
  public:
    using platform::SingletonBehaviour<TutorialMainmenu>::Instance;

    // The stored names of the three lessons, and the progress each waits for.
    static constexpr const char* kChest = "chest";
    static constexpr const char* kWheel = "wheel";
    static constexpr const char* kBooster = "booster";
    static constexpr int kChestLevel = 2;
    static constexpr int kWheelLevel = 8;
    static const std::string& Message(const std::string& lesson);
    // Where the message box stands for the wheel and the booster lessons (local height of its
    // top edge): under the spin button, and under the start screen's booster slots.
    static constexpr float kWheelMessageY = -550;
    static constexpr float kBoosterMessageY = -330;

    // Scene references, set by the scene; any may be missing.
    platform::Ref<platform::GameObject> chestButtonTransform;
    platform::Ref<platform::GameObject> wheelButtonTransform;
    std::string tutorialOverlayUITemplate;
    platform::Ref<platform::GameObject> tutorialMessageBox;
    platform::Ref<platform::Text> tutorialMessageText;
    platform::Ref<platform::GameObject> chestCloseScreen;
    platform::Ref<platform::Text> chestCloseScreenText;
    platform::Ref<platform::GameObject> wheelScreen;
    platform::Ref<platform::GameObject> startScreenTutorialOverlayPlace;
    // Where a button brought forward stands, in front of every screen (the map's canvas).
    platform::Ref<platform::GameObject> frontLayer;
    // The pointers: the arrow under the chest button, the arrow over the start boosters, and
    // the hand made from its template that taps the wheel's spin button.
    platform::Ref<platform::GameObject> chestArrow;
    platform::Ref<platform::GameObject> boosterArrow;
    std::string handTemplate;
    platform::Ref<platform::GameObject> wheelSpinButton;

    TutorialMainmenu();

    // The next spin of the candy wheel is the lesson's free one.
    bool CandyWheelFirstTime() const { return candyWheelFirstTime; }
    void SetCandyWheelFirstTime(bool on) { candyWheelFirstTime = on; }

    void BoosterTutorial() override;
    void ButtonContinue() override;
    // The message box's own button: as ButtonContinue, with the click a press makes.
    void ButtonContinuePressed();

    // The lesson whose message or notice shows now ("chest", "wheel", "booster"), empty while
    // none does, and its text.
    const std::string& ShownLesson() const { return shown; }
    std::string ShownMessage() const;
    platform::GameObject* OverlayUI() const { return overlayUI.get(); }
    platform::GameObject* Hand() const { return hand.get(); }

    void Start() override;

  private:
    // Brings a button in front of the screens, keeping where it is seen; and puts it back.
    void Raise(const platform::Ref<platform::GameObject>& button, kit::WidgetPlace& place);
    void ShowMessage(const std::string& lesson, float localY);
    void PointHandAt(const platform::Ref<platform::GameObject>& target);

    bool candyWheelFirstTime = false;
    platform::Ref<platform::GameObject> overlayUI;
    platform::Ref<platform::GameObject> hand;
    std::string shown;
    kit::WidgetPlace chestPlace, wheelPlace;
};

// On the notice of start boosters still locked: each time it is shown, it hides 1.5 s later.
class UnlockBoosterInfoScript : public platform::Component {
  public:
    static constexpr float kSeconds = 1.5f;
    void OnEnable() override;

  private:
    platform::Routine _Hide();
};

}  // namespace bonbrio
