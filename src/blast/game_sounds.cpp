/*
 * Keeps one process-wide sound player in a function-local static, built on first use and empty
 * until one is installed.
 */
#include "blast/game_sounds.h"

#include <utility>

namespace bonbrio {

namespace {

SoundPlayer& Player() {
    static SoundPlayer player;
    return player;
}

}  // namespace

void PlaySound(GameSounds sound, float waitTime) {
    if (const SoundPlayer& player = Player())
        player(sound, waitTime);
}

void SetSoundPlayer(SoundPlayer player) {
    Player() = std::move(player);
}

}  // namespace bonbrio
