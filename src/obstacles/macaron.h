#pragma once
// Macarons: a piece that loses one topping per hit and breaks at the hit after its last
// topping. The colourless one answers every group beside it; a coloured one only groups of its
// own colour. Both take every direct hit, and at most one strike per destroy wave.

#include <array>
#include <string>

#include "board/basic_shape.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace bonbrio {

class Macaron : public BasicShape {
  public:
    // Set by the template: the topping layer (a child, hidden while bare) and its looks for
    // 1, 2, 3 and 4 toppings.
    platform::Ref<platform::SpriteRenderer> toppingSR;
    std::array<platform::SpriteHandle, 4> toppingSprites;
    std::string lastDestroyWaveID;

    // Shows cnt toppings (at most the four looks there are); cnt <= 0 leaves the macaron as
    // it is. The level loader calls it once per macaron its file lists.
    void SetToppingCount(int cnt);
    // st is the tapped group's colour for a strike, ignored for a direct hit.
    virtual void HitMacaron(bool directHit, ShapeType st, float preBurstDelay,
                            float postBurstDelay);

    // Toppings shown now: 0 when bare.
    int ToppingCount() const;

  protected:
    // One hit that was not ignored: a topping comes off, or the bare macaron breaks.
    void TakeHit(float preBurstDelay, float postBurstDelay);
};

class MacaronColored : public Macaron {
  public:
    MacaronColoredType macaronType = MacaronColoredType::Yellow;
    // Its own record of the last wave, used instead of the one of the colourless macaron.
    std::string lastDestroyWaveID;

    void HitMacaron(bool directHit, ShapeType st, float preBurstDelay,
                    float postBurstDelay) override;
};

}  // namespace bonbrio
