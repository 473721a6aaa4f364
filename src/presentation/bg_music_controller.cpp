/*
 * Chooses the background track from the active scene or a direct request and hands it to one audio
 * source. Start registers a scene listener, and OnDestroy removes it. Every track change goes
 * through SwitchTo, which leaves the source alone when the clip is already set. Scenes other than
 * the two named ones keep the current track.
 */
#include "presentation/bg_music_controller.h"

#include "platform/core/world.h"
#include "presentation/sound_files.h"

namespace bonbrio {

void BGMusicController::Start() {
    // A duplicate stops here, so it registers no listener and its id stays 0, which OnDestroy
    // reads as nothing to remove.
    if (Instance() != this)
        return;
    world().DontDestroyOnLoad(gameObject());
    if (!IsMusicSwitchOn())
        VolumeOff();
    // The listener holds a Ref rather than a bare this, so a call arriving after the object is
    // gone does nothing.
    platform::Ref<BGMusicController> self(this);
    sceneListener_ = world().scenes().AddActiveSceneChangedListener(
        [self](const std::string&, const std::string& to) {
            if (self)
                self->OnActiveSceneChanged(to);
        });
}

void BGMusicController::OnDestroy() {
    if (sceneListener_ != 0) {
        world().scenes().RemoveActiveSceneChangedListener(sceneListener_);
        sceneListener_ = 0;
    }
}

void BGMusicController::LoadClips() {
    mapClip = LoadSoundClip(kMapTrack);
    gamePlayClip = LoadSoundClip(kGamePlayTrack);
    gameFailClip = LoadSoundClip(kGameFailTrack);
}

void BGMusicController::OnActiveSceneChanged(const std::string& sceneName) {
    if (sceneName == kMapScene)
        SwitchTo(mapClip);
    else if (sceneName == kGameScene)
        SwitchTo(gamePlayClip);
}

void BGMusicController::PlayGamePlayClip() {
    SwitchTo(gamePlayClip);
}

void BGMusicController::PlayGameFailClip() {
    SwitchTo(gameFailClip);
}

void BGMusicController::SwitchTo(const platform::AudioClipHandle& clip) {
    if (!source || source->clip() == clip)
        return;
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void BGMusicController::VolumeOff() {
    SetVolume(0);
}

void BGMusicController::VolumeOn() {
    SetVolume(1);
}

void BGMusicController::SetVolume(float v) {
    if (source)
        source->SetVolume(v);
}

}  // namespace bonbrio
