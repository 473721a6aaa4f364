#pragma once
// The booster pieces (rockets, bomb, the six colour clearers) and the effects their firings
// and combinations show. Their timings follow the firing rules, so what the player sees lines
// up with the moment each cell bursts: a rocket's heads pass one cell every 0.05 s after the
// 0.5 s launch, a bomb blows at 1.0 s, the colour clearer's arrows leave at 1.05 s, the
// expanding square's front reaches ring c at 0.5 + 0.1 (c - 1) s.

#include <string>

namespace platform {
class Resources;
}

namespace bonbrio::scenes {

namespace templates {
// The big bomb's blast (two or more bombs touching).
inline const std::string kBigBombBlast = "BigBombBlast";
}  // namespace templates

// Registers the booster piece templates by catalogue name and the booster effect templates,
// replacing any registered before under the same names.
void RegisterBoosterTemplates(platform::Resources& resources);

}  // namespace bonbrio::scenes
