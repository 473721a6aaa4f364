#include "presentation/sound_files.h"

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/settings_store.h"
#include "progress/user_settings.h"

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

// Through UserSettings when it exists; the same stored keys otherwise (before the first scene
// has made it, or in a test without it).
bool IsMusicSwitchOn() {
    if (const UserSettings* s = UserSettings::Instance())
        return s->IsMusicOn();
    return platform::Prefs().GetBool(UserSettings::kMusicOnKey, true);
}

bool IsSfxSwitchOn() {
    if (const UserSettings* s = UserSettings::Instance())
        return s->IsSFXOn();
    return platform::Prefs().GetBool(UserSettings::kSfxOnKey, true);
}

}  // namespace bonbrio
