#pragma once
// Plays one looping music track at a time: the map's on "MainMenu", game play on "GameScene",
// and game play or game fail when a game screen asks. Switching to the track already playing
// does nothing, so it never restarts. The volume follows the music switch (the player's record
// turns it down or up when the switch flips) and the ads; at volume 0 the track keeps running,
// silently. Lives for the whole run.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio {

class BGMusicController : public platform::SingletonBehaviour<BGMusicController> {
  public:
    // The music source (its loop flag is set in the scene) and the three tracks.
    platform::Ref<platform::AudioSource> source;
    platform::AudioClipHandle mapClip;
    platform::AudioClipHandle gamePlayClip;
    platform::AudioClipHandle gameFailClip;

    static constexpr const char* kMapScene = "MainMenu";
    static constexpr const char* kGameScene = "GameScene";
    // The tracks' clips under "Sounds/" (the synthesiser writes them under the same names).
    static constexpr const char* kMapTrack = "music_map";
    static constexpr const char* kGamePlayTrack = "music_gameplay";
    static constexpr const char* kGameFailTrack = "music_gamefail";

    void PlayGamePlayClip();
    void PlayGameFailClip();
    void VolumeOff();
    void VolumeOn();
    void SetVolume(float v);

    // Sets the three tracks from their clips; missing files leave their track unset.
    void LoadClips();

    void Start() override;
    void OnDestroy() override;

  private:
    void OnActiveSceneChanged(const std::string& sceneName);
    // Stops, sets and plays `clip` unless it is the current track already.
    void SwitchTo(const platform::AudioClipHandle& clip);

    int sceneListener_ = 0;
};

}  // namespace bonbrio
