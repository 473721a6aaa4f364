/*
 * Looks up a sound's clip name by using its enum value as the index into a constant table, and
 * singles out the block-destroying sounds. The table must follow the enum's order, since an entry
 * out of place shifts the names after it; one missing at the end would compile and read as an
 * empty name.
 */
#include "board/sound_ids.h"

#include <array>

namespace bonbrio {

namespace {

// In table order; index = GameSounds value.
constexpr std::array<std::string_view, kGameSoundCount> kClipNames = {
    "gameSuccessFireworks",
    "destroyBlock2",
    "destroyBlock3",
    "destroyBlock4",
    "shakeBlock",
    "sendReqToPlace",
    "createRocket",
    "createBomb",
    "createDestroyAType",
    "reqComplete",
    "createRemainingMoveBooster",
    "putStar1",
    "putStar2",
    "putStar3",
    "buttonClick",
    "buttonClick",  // selectAbility
    "slideIn",
    "slideOut",
    "closePopup",
    "useRocket",
    "useBomb",
    "useDestroyAType",
    "useDodecahedron",
    "useBubbleGum",
    "breakCage",
    "breakMacaron",
    "breakCracker",
    "shuffle",
    "windMill",
    "cupcakeGirlSound",
    "bubblePop",
    "wrappedCandyUnwrap",
    "wrappedCandyDestroy",
    "cottonCandy",
    "useCandyCane",
    "useGummyBear",
    "useRainbowLollipop",
    "useTopping",
};

}  // namespace

std::string_view GameSoundClipName(GameSounds sound) {
    const int i = static_cast<int>(sound);
    // An enum with an int base can hold numbers without a name, so -1 and 38 both end here, while
    // 37 still gives "useTopping".
    if (i < 0 || i >= kGameSoundCount)
        return {};
    return kClipNames[static_cast<std::size_t>(i)];
}

bool IsBlockDestroySound(GameSounds sound) {
    return sound == GameSounds::destroyBlock2 || sound == GameSounds::destroyBlock3 ||
           sound == GameSounds::destroyBlock4;
}

}  // namespace bonbrio
