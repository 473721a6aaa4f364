#pragma once
// Sound effects the game scene asks for, by name, each after a delay. The request goes to the
// installed sound player (the game's sound controller); with none installed, requests are
// dropped, which is what headless runs without sound want.

#include <functional>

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
    selectAbility = 15,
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

using SoundPlayer = std::function<void(GameSounds sound, float waitTime)>;

// One request: `sound` starts after `waitTime` seconds of game time.
void PlaySound(GameSounds sound, float waitTime);

// Replaces the player every request goes to; an empty one drops requests.
void SetSoundPlayer(SoundPlayer player);

}  // namespace bonbrio
