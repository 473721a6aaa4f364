#pragma once
// The sound identifiers every part of the game passes to PlaySound (board/game_sounds.h). The
// numbers are fixed: callers and tests refer to them.

#include <string_view>

namespace bonbrio {

enum class GameSounds : int {
    gameSuccessFireworks = 0,
    destroyBlock2 = 1,
    destroyBlock3 = 2,
    destroyBlock4 = 3,
    shakeBlock = 4,
    sendReqToPlace = 5,
    createRocket = 6,
    createBomb = 7,
    createDestroyAType = 8,
    reqComplete = 9,
    createRemainingMoveBooster = 10,
    putStar1 = 11,
    putStar2 = 12,
    putStar3 = 13,
    buttonClick = 14,
    selectAbility = 15,  // has no clip of its own: plays buttonClick
    slideIn = 16,
    slideOut = 17,
    closePopup = 18,
    useRocket = 19,
    useBomb = 20,
    useDestroyAType = 21,
    useDodecahedron = 22,
    useBubbleGum = 23,
    breakCage = 24,
    breakMacaron = 25,
    breakCracker = 26,
    shuffle = 27,
    windMill = 28,
    cupcakeGirlSound = 29,
    bubblePop = 30,
    wrappedCandyUnwrap = 31,
    wrappedCandyDestroy = 32,
    cottonCandy = 33,
    useCandyCane = 34,
    useGummyBear = 35,
    useRainbowLollipop = 36,
    useTopping = 37,
};

// Values 0 to kGameSoundCount - 1 name a sound.
inline constexpr int kGameSoundCount = 38;

// The name of the clip a sound plays (also its file name under "Sounds/", without ".wav"):
// the sound's own name, "buttonClick" for selectAbility, empty outside the table.
std::string_view GameSoundClipName(GameSounds sound);

// The three blast sounds, which have an audio source of their own.
bool IsBlockDestroySound(GameSounds sound);

}  // namespace bonbrio
