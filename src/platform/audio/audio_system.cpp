/*
 * Keeps the audio sources registered for a world and passes their requests on to the backend in
 * use. Once per frame, in the input phase, dead references are dropped and the remaining sources
 * advance by unscaled time. Requests go the other way: each is stamped with the world's time and
 * then dropped if there is no backend.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

AudioSystem::AudioSystem(World& world)
    : world_(world), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem& AudioSystem::Of(World& world) {
    if (auto* s = world.GetSystem<AudioSystem>())
        return *s;
    return *world.AddSystem<AudioSystem>(world);
}

bool AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    std::string error;
    if (!backend || !backend->Open(error)) {
        Log("audio: cannot open output (" + (error.empty() ? std::string("no backend") : error) +
            "), sound is muted");
        // A failed switch also discards the backend used until now, so the world goes silent
        // rather than back to the earlier output.
        backend_.reset();
        return false;
    }
    backend_ = std::move(backend);
    return true;
}

RecordingAudioBackend* AudioSystem::recording() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    const double dt = world_.time().unscaledDeltaTime;
    // This must come first, because the loop below dereferences each reference unchecked.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (auto& ref : sources_)
        ref->Advance(dt);
}

void AudioSystem::Submit(AudioRequest request) {
    request.time = world_.time().time;
    if (backend_)
        backend_->Submit(request);
}

void AudioSystem::Register(AudioSource* s) {
    // A source listed twice would advance twice per frame.
    for (auto& r : sources_)
        if (r.get() == s)
            return;
    sources_.emplace_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == s; });
}

}  // namespace platform
