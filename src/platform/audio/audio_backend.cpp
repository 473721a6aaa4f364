/*
 * Gives request kinds printable names and implements the recording backend, which appends to a
 * bounded queue and returns filtered copies from it.
 */
#include "platform/audio/audio_backend.h"

namespace platform {

const char* ToString(AudioRequestKind kind) {
    switch (kind) {
        case AudioRequestKind::Play:
            return "Play";
        case AudioRequestKind::OneShot:
            return "OneShot";
        case AudioRequestKind::Stop:
            return "Stop";
        case AudioRequestKind::SetVolume:
            return "SetVolume";
        case AudioRequestKind::SetLoop:
            return "SetLoop";
    }
    return "?";
}

void RecordingAudioBackend::Submit(const AudioRequest& request) {
    requests_.push_back(request);
    // Trims from the front after the push, so the oldest requests go first and a capacity of 0
    // keeps nothing.
    while (requests_.size() > capacity_)
        requests_.pop_front();
}

std::vector<AudioRequest> RecordingAudioBackend::Of(AudioRequestKind kind,
                                                    const std::string& clipName) const {
    std::vector<AudioRequest> out;
    // A request without a clip matches only when no clip name is asked for.
    for (const auto& r : requests_)
        if (r.kind == kind && (clipName.empty() || (r.clip && r.clip->name == clipName)))
            out.push_back(r);
    return out;
}

}  // namespace platform
