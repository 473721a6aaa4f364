#pragma once
// Sound effects the game scene asks for, by name, each after a delay. Requests go to the
// game's sound controller, or to a player installed in its place (tests record them).

#include <functional>

#include "board/sound_ids.h"

namespace platform {
class World;
}

namespace bonbrio {

using SoundPlayer = std::function<void(GameSounds sound, float waitTime)>;

// One request: `sound` starts after `waitTime` seconds of game time.
void PlaySound(GameSounds sound, float waitTime);

// Sends every request of one world's game to `player` instead of its sound controller; an
// empty one restores the controller.
void SetSoundPlayer(platform::World& world, SoundPlayer player);

}  // namespace bonbrio
