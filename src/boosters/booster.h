#pragma once
// A booster piece: a rocket, a bomb or a colour clearer on the board. It glows while it touches
// another booster and gives up its booster flag the moment it fires, so no chain fires it twice.

#include "board/basic_shape.h"
#include "platform/anim/animator.h"
#include "platform/core/life.h"

namespace bonbrio {

class Booster : public BasicShape {
  public:
    // Set by the template.
    BoosterType boostType = BoosterType::HorizontalRocket;
    platform::Ref<platform::GameObject> multiBoosterEffect;  // the glow child

    BoosterType BoostType() const { return boostType; }
    // The glow of a booster that can combine; a lone booster shows its own picture again.
    void MultipleBoosterEffect(bool isMulti);
    // The booster goes off: its flag clears first and its glow goes, then its animation plays
    // (a bomb without one shows its explosion child instead of its own picture).
    void UseBooster();
    // "HorizontalRocket", "VerticalRocket", "Bomb" or "DestroyAType#" + colour.
    std::string OwnSpriteName() const;

    void Start() override;

  private:
    platform::Ref<platform::Animator> animator;
};

}  // namespace bonbrio
