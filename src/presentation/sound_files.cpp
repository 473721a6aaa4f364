/*
 * Turns a clip name into a file of the resource folder and loads it, and reads the two audio
 * switches from the settings store without keeping a copy, so a change counts from the next call.
 */
#include "presentation/sound_files.h"

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/settings_store.h"

namespace bonbrio {

platform::AudioClipHandle LoadSoundClip(std::string_view name) {
    std::string path(kSoundsFolder);
    path += name;
    auto file = platform::GetResources().ResolveFile(path, {".wav"});
    if (!file) {
        platform::Log("Sound clip " + path + " not found");
        return nullptr;
    }
    return platform::LoadAudioClipFile(*file, std::string(name));
}

bool IsMusicSwitchOn() {
    return platform::Prefs().GetBool(kMusicSwitchKey, true);
}

bool IsSfxSwitchOn() {
    return platform::Prefs().GetBool(kSfxSwitchKey, true);
}

}  // namespace bonbrio
