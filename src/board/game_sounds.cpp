/*
 * Routes each sound request to the installed player if there is one, otherwise to the sound
 * controller.
 */
#include "board/game_sounds.h"

#include <utility>

#include "board/sound_effects.h"
#include "platform/core/world.h"

namespace bonbrio {

namespace {

using Player = platform::WorldHook<struct SoundPlayerTag, SoundPlayer>;

}  // namespace

void PlaySound(GameSounds sound, float waitTime) {
    // The player is looked up per request, so installing one takes effect immediately. With
    // neither present the request is dropped silently.
    if (const SoundPlayer* player = Player::Get())
        (*player)(sound, waitTime);
    else if (SoundEffects* controller = SoundEffects::Instance())
        controller->PlaySound(sound, waitTime);
}

void SetSoundPlayer(platform::World& world, SoundPlayer player) {
    Player::Set(world, std::move(player));
}

}  // namespace bonbrio
