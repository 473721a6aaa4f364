#pragma once
// The map's lessons (TutorialMainmenu): the map's screen tells them when the start boosters
// first unlock and when the start screen closes on their level. Until the map holds one,
// nothing answers and the calls go nowhere.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class MenuTutorials : public platform::ProvidedInterface<MenuTutorials> {
  public:
    // The start screen shows unlocked start boosters for the first time.
    virtual void BoosterTutorial() = 0;
    // The start screen closed while the lesson waited on it.
    virtual void ButtonContinue() = 0;

  protected:
    ~MenuTutorials() = default;
};

inline void StartBoosterTutorial() {
    if (MenuTutorials* lessons = MenuTutorials::Instance())
        lessons->BoosterTutorial();
}

inline void ContinueMenuTutorial() {
    if (MenuTutorials* lessons = MenuTutorials::Instance())
        lessons->ButtonContinue();
}

}  // namespace bonbrio
