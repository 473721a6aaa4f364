#include "board/game_sounds.h"

#include <utility>

#include "board/sound_effects.h"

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
    else if (SoundEffects* controller = SoundEffects::Instance())
        controller->PlaySound(sound, waitTime);
}

void SetSoundPlayer(SoundPlayer player) {
    Player() = std::move(player);
}

}  // namespace bonbrio
