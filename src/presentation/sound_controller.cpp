/*
 * Turns a sound into a clip and hands clip, source and delay to a routine on this object, which
 * scene changes leave alive. The clip table has to be filled, by the scene or by LoadClips, before
 * a sound can be heard. Block-destroy sounds go out through their own source, the others share
 * one.
 */
#include "presentation/sound_controller.h"

#include "platform/core/world.h"
#include "presentation/sound_files.h"

namespace bonbrio {

void SoundController::Start() {
    world().DontDestroyOnLoad(gameObject());
}

platform::AudioClipHandle SoundController::ClipFor(GameSounds sound) const {
    if (sound == GameSounds::selectAbility)
        sound = GameSounds::buttonClick;
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= kGameSoundCount)
        return nullptr;
    return clips[static_cast<std::size_t>(i)];
}

void SoundController::LoadClips() {
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSounds>(i);
        if (sound == GameSounds::selectAbility)
            continue;
        clips[static_cast<std::size_t>(i)] = LoadSoundClip(GameSoundClipName(sound));
    }
}

void SoundController::PlaySound(GameSounds sound, float waitTime) {
    platform::AudioClipHandle clip = ClipFor(sound);
    if (IsBlockDestroySound(sound)) {
        StartRoutine(_PlayDelayed(sourceBlockDestroy, std::move(clip), waitTime));
        return;
    }
    if (clip)
        StartRoutine(_PlayDelayed(source, std::move(clip), waitTime));
}

// Both handles are taken by value because the coroutine outlives the PlaySound call that started
// it. The source is tested only after the wait, as it may have gone meanwhile.
platform::Routine SoundController::_PlayDelayed(platform::Ref<platform::AudioSource> target,
                                                platform::AudioClipHandle clip, float waitTime) {
    if (waitTime > 0)
        co_await platform::Seconds(waitTime);
    // The switch counts when the sound is due, not when it was asked for.
    if (!IsSfxSwitchOn())
        co_return;
    if (target && clip)
        target->PlayOneShot(clip);
}

}  // namespace bonbrio
