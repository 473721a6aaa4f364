#pragma once
// A sound emitter on an object: one clip on its main voice plus overlapping one-shots.
//
//   source->SetClip(music); source->SetLoop(true); source->Play();
//   sfx->PlayOneShot(click);  // does not stop or wait for what the source plays
//
// Playback is kept on the real (unscaled) clock, as sound keeps running while game time is
// stopped. Disabling or destroying the source silences it.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioSource();

    // Starts the clip when the source is enabled, or at its Start when it was set up later.
    bool playOnAwake = false;

    const AudioClipHandle& clip() const { return clip_; }
    // A different clip stops the main voice.
    void SetClip(AudioClipHandle clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0-1; 0 keeps playing, silently

    // Restarts the clip from its beginning on the main voice; one-shots go on.
    void Play();
    void Stop();
    // Plays the clip once at volume * volumeScale, over whatever the source plays.
    void PlayOneShot(const AudioClipHandle& clip, float volumeScale = 1);

    // The main voice: playing, and its position in seconds within the clip.
    bool isPlaying() const { return playing_; }
    float time() const { return static_cast<float>(position_); }
    // One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShotsLeft_.size()); }
    std::uint64_t sourceId() const { return id_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    void Advance(double seconds);
    void Send(AudioRequestKind kind, const AudioClipHandle& clip = nullptr, float scale = 1);
    AudioSystem* System() const;

    std::uint64_t id_;
    AudioClipHandle clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playing_ = false;
    double position_ = 0;
    std::vector<double> oneShotsLeft_;  // seconds each one-shot still sounds
};

}  // namespace platform
