#pragma once
// Sound effects the game scene asks for, by name, each after a delay. Requests go to the
// game's sound controller, or to a player installed in its place (tests record them).

#include <functional>

#include "board/sound_ids.h"

namespace bonbrio {

using SoundPlayer = std::function<void(GameSounds sound, float waitTime)>;

// One request: `sound` starts after `waitTime` seconds of game time.
void PlaySound(GameSounds sound, float waitTime);

// Sends every request to `player` instead of the sound controller; an empty one restores the
// controller.
void SetSoundPlayer(SoundPlayer player);

}  // namespace bonbrio
