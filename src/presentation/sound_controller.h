#pragma once
// Plays the game's short sound effects, each optionally after a delay and only while the
// player's sound-effects switch is on. Lives for the whole run, so a delayed sound requested by
// an object that is gone (or a scene that was left) still plays. Every layer's PlaySound
// reaches it as the SoundEffects of the board.

#include <array>

#include "board/sound_effects.h"
#include "board/sound_ids.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio {

class SoundController : public platform::SingletonBehaviour<SoundController>, public SoundEffects {
  public:
    using platform::SingletonBehaviour<SoundController>::Instance;
    SoundController() { SoundEffects::ProvideBy<SoundController>(); }

    // The source of every sound but the three blast sounds, which come often enough in a
    // cascade to get one of their own. Both set in the scene.
    platform::Ref<platform::AudioSource> source;
    platform::Ref<platform::AudioSource> sourceBlockDestroy;

    // The clip of each sound, indexed by its GameSounds value; selectAbility's slot is unused
    // (it plays buttonClick's clip). Set in the scene (LoadClips fills them from the files).
    std::array<platform::AudioClipHandle, kGameSoundCount> clips;

    // Plays `sound` once after waitTime seconds of game time, if sound effects are on then.
    // A value outside the table, or one without a clip, plays nothing.
    void PlaySound(GameSounds sound, float waitTime = 0) override;

    // The clip `sound` plays (null when unset or outside the table).
    platform::AudioClipHandle ClipFor(GameSounds sound) const;
    // Sets every clip from "Sounds/" + its name; missing files leave their clip unset.
    void LoadClips();

    void Start() override;

  private:
    platform::Routine _PlayDelayed(platform::Ref<platform::AudioSource> target,
                                   platform::AudioClipHandle clip, float waitTime);
};

}  // namespace bonbrio
