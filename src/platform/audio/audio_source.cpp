/*
 * Keeps a source's playback state and sends the audio system the requests that follow from it.
 * Play and PlayOneShot register the source, then send; Advance moves the source's own clock and
 * decides from clip lengths when a sound has ended, without asking the backend. Setters change
 * their field before calling Send, because Send copies loop, volume and position from the fields.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Counting from 1 keeps ids apart from the 0 that an unfilled request carries.
std::atomic<std::uint64_t> g_nextSource{1};
}

AudioSource::AudioSource() : id_(g_nextSource++) {}

AudioSystem* AudioSource::System() const {
    return gameObject() ? &AudioSystem::Of(world()) : nullptr;
}

void AudioSource::Send(AudioRequestKind kind, const AudioClipHandle& clip, float scale) {
    // Anything that sounds made the system already; nothing else needs one made now.
    AudioSystem* system = gameObject() ? world().GetSystem<AudioSystem>() : nullptr;
    if (!system)
        return;
    AudioRequest r;
    r.kind = kind;
    r.source = id_;
    r.sourceName = gameObject()->name();
    r.clip = clip;
    r.loop = loop_;
    r.volume = volume_;
    r.volumeScale = scale;
    r.position = static_cast<float>(position_);
    system->Submit(std::move(r));
}

void AudioSource::SetClip(AudioClipHandle clip) {
    if (clip == clip_)
        return;
    if (playing_)
        Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_)
        return;
    loop_ = loop;
    // A source that is not playing needs no request, since the next Play carries loop_ with it.
    if (playing_)
        Send(AudioRequestKind::SetLoop);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_)
        return;
    volume_ = volume;
    // Sent even when the main voice is silent, because one-shots may still be sounding.
    Send(AudioRequestKind::SetVolume);
}

void AudioSource::Play() {
    // A disabled source, or one on an inactive object, plays nothing.
    if (!clip_ || !isActiveAndEnabled())
        return;
    // Registering comes first, since Send drops the request if the world has no audio system.
    System()->Register(this);
    playing_ = true;
    position_ = 0;
    Send(AudioRequestKind::Play, clip_);
}

void AudioSource::Stop() {
    // Read before the fields are cleared; a source that is already silent sends no Stop.
    const bool sounding = playing_ || !oneShotsLeft_.empty();
    playing_ = false;
    position_ = 0;
    oneShotsLeft_.clear();
    if (sounding)
        Send(AudioRequestKind::Stop);
}

void AudioSource::PlayOneShot(const AudioClipHandle& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled())
        return;
    System()->Register(this);
    volumeScale = std::max(volumeScale, 0.0f);
    oneShotsLeft_.push_back(clip->duration);
    Send(AudioRequestKind::OneShot, clip, volumeScale);
}

void AudioSource::Advance(double seconds) {
    for (auto& left : oneShotsLeft_)
        left -= seconds;
    // The small tolerance absorbs rounding left by repeated subtraction, so a sound does not last
    // one step too long.
    std::erase_if(oneShotsLeft_, [](double left) { return left <= 1e-9; });
    if (!playing_)
        return;
    position_ += seconds;
    const double length = clip_ ? clip_->duration : 0;
    if (loop_) {
        // A 2 second loop at 1.9 advanced by 0.3 wraps to 0.2. A zero length pins the position to
        // 0, as fmod by zero gives NaN.
        position_ = length > 0 ? std::fmod(position_, length) : 0;
    } else if (position_ >= length - 1e-9) {
        // Ended by itself: the backend's voice has run out too.
        playing_ = false;
        position_ = 0;
    }
}

void AudioSource::OnEnable() {
    System()->Register(this);
    if (playOnAwake && clip_)
        Play();
}

// The playing_ test keeps a clip that OnEnable already started from beginning again.
void AudioSource::Start() {
    // Set up after AddComponent (outside a batch), the source missed its OnEnable.
    if (playOnAwake && clip_ && !playing_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = world().GetSystem<AudioSystem>())
        system->Unregister(this);
}

}  // namespace platform
