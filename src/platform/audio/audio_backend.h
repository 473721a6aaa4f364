#pragma once
// Where the audio requests of a world go. The SDL backend plays them; the recording backend
// (headless) keeps a log that tests read.
//
// Each audio source has a main voice (Play: restarts its clip, looping or not) and any number
// of overlapping one-shots. Stop silences the main voice and the source's one-shots; a volume
// change applies to both (a one-shot plays at source volume times its own scale).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

enum class AudioRequestKind {
    Play,       // start `clip` on the source's main voice from the start; `loop`, `volume`
    OneShot,    // play `clip` once over whatever the source plays; `volume` * `volumeScale`
    Stop,       // silence the source (main voice and one-shots)
    SetVolume,  // the source's new `volume`, for the main voice and its playing one-shots
    SetLoop,    // the main voice's new `loop`
};

const char* ToString(AudioRequestKind kind);

struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;
    std::uint64_t source = 0;  // stable id of the AudioSource for its whole life
    std::string sourceName;    // its object's name, for logs
    AudioClipHandle clip;      // Play and OneShot
    bool loop = false;
    float volume = 1;       // the source's volume, 0-1
    float volumeScale = 1;  // OneShot only
    float position = 0;     // seconds into the main voice's clip (SetLoop: the pass under way)
    double time = 0;        // game time of the request
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Opens the output; false (with a reason) when there is none. The world then plays muted.
    virtual bool Open(std::string& error) = 0;
    virtual void Submit(const AudioRequest& request) = 0;
};

// Plays nothing and remembers the requests, in order: the latest `capacity` of them, so a long
// headless run does not grow without bound.
class RecordingAudioBackend : public AudioBackend {
  public:
    explicit RecordingAudioBackend(std::size_t capacity = 1 << 16) : capacity_(capacity) {}
    bool Open(std::string&) override { return true; }
    void Submit(const AudioRequest& request) override;

    const std::deque<AudioRequest>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }
    // Requests of one kind (and, when given, with a clip of this name).
    std::vector<AudioRequest> Of(AudioRequestKind kind, const std::string& clipName = {}) const;

  private:
    std::size_t capacity_;
    std::deque<AudioRequest> requests_;
};

}  // namespace platform
