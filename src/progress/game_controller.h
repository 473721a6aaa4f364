#pragma once
// What the run remembers across scene loads but never stores: the level being played, the
// start boosters picked for it, the avatar-move flag and the continue request after a win.
// The level loader below reads the picked start boosters as its StartBoosterChoice.

#include <array>

#include "blast/start_booster_choice.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio {

class GameController : public platform::SingletonBehaviour<GameController>,
                       public StartBoosterChoice {
  public:
    using platform::SingletonBehaviour<GameController>::Instance;
    GameController() { StartBoosterChoice::ProvideBy<GameController>(); }

    // The level chosen to play (1-160); 0 until one is chosen. Not the stored "active_level",
    // which is the highest unlocked level.
    int ActiveLevel() const { return activeLevel; }
    void SetActiveLevel(int level) { activeLevel = level; }

    // Set when a win unlocks a level, cleared once the map has walked the avatar there.
    bool ChangeAvatarPosition() const { return changeAvatarPosition; }
    void SetChangeAvatarPosition(bool value) { changeAvatarPosition = value; }

    bool ContinuePressed() const { return continuePressed; }
    // The level whose start screen the map opens for a continue; 0 = the stored active level.
    int ContinueLevel() const { return continueLevel; }

    // Start boosters by index: 0 rocket, 1 bomb, 2 colour clearer. Other indexes read false and
    // change nothing.
    bool IsStartBoosterSelected(int index) const override;
    void SelectStartBooster(int index);
    void DeselectStartBooster(int index) override;

    // The success screen's continue button: the next level, unless this was the last one.
    void SetContinuePressed();
    void ResetContinuePressed() { continuePressed = false; }

    void Start() override;

  protected:
    void OnSingletonAwake() override;

  private:
    int activeLevel = 0;
    bool changeAvatarPosition = false;
    std::array<bool, 3> startBoosterSelected{};
    bool continuePressed = false;
    int continueLevel = 0;
};

}  // namespace bonbrio
