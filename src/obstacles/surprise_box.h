#pragma once
// A box of one colour that opens into a random piece: at a direct hit, or at a strike from a
// group of its colour (at most one strike per destroy wave).

#include <array>
#include <string>

#include "board/basic_shape.h"

namespace bonbrio {

class SurpriseBox : public BasicShape {
  public:
    SurpriseBoxType surpriseBoxType = SurpriseBoxType::Yellow;
    std::string lastDestroyWaveID;
    // What it can turn into, each as likely: cotton candy, colourless macaron, windmill, both
    // rockets, bomb, four colour clearers, cracker, three colour-changing cubes, wrapped candy.
    const std::array<int, 15> surpriseTypeCodes{6,  14, 15, 28, 29, 30, 31, 32,
                                                34, 36, 38, 50, 52, 55, 56};

    // st is the tapped group's colour for a strike, ignored for a direct hit.
    void HitSurpriseBox(bool directHit, ShapeType st, float preBurstDelay, float postBurstDelay);
};

}  // namespace bonbrio
