#pragma once
// Where the game's sound clips live: WAV files under the resource folder "Sounds/" (made at
// build time into the generated resources), and the player's two audio switches.

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace bonbrio {

inline constexpr std::string_view kSoundsFolder = "Sounds/";

// The clip "Sounds/" + name + ".wav" of the current world's resources; null (one log line) when
// it is missing or no usable WAV.
platform::AudioClipHandle LoadSoundClip(std::string_view name);

// The stored music and sound-effect switches: the keys the player's record keeps them under,
// and their values read from the settings store at the moment asked (on until first written).
inline constexpr const char* kMusicSwitchKey = "music_on";
inline constexpr const char* kSfxSwitchKey = "sfx_on";
bool IsMusicSwitchOn();
bool IsSfxSwitchOn();

}  // namespace bonbrio
