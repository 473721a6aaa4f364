#pragma once
// The player of the sound effects that every part of the game asks for, which lives above the
// board (SoundController in presentation).

#include "board/sound_ids.h"
#include "platform/core/provided_interface.h"

namespace bonbrio {

class SoundEffects : public platform::ProvidedInterface<SoundEffects> {
  public:
    // Plays `sound` once after waitTime seconds of game time.
    virtual void PlaySound(GameSounds sound, float waitTime) = 0;

  protected:
    ~SoundEffects() = default;
};

}  // namespace bonbrio
