#pragma once
// The ability selection of the game scene, which lives above the board (AbilityController in
// abilities): the back key closes its overlay before it does anything else.

#include "platform/core/game_object.h"
#include "platform/core/provided_interface.h"

namespace bonbrio {

class AbilitySelection : public platform::ProvidedInterface<AbilitySelection> {
  public:
    // The overlay shown while an ability waits for its tap; null when the scene has none.
    virtual platform::GameObject* AbilityOverlay() const = 0;
    virtual void CloseAbilitySelection() = 0;

  protected:
    ~AbilitySelection() = default;
};

}  // namespace bonbrio
