#pragma once
// Plays the world's audio requests through SDL2_mixer. Each source's main voice and one-shots
// take free mixer channels; clips are loaded from their WAV files on first use and kept. The
// channels are mixed in float and the sum passes the master limiter, so nothing clips.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/limiter.h"
#include "platform/sdl/sdl_libraries.h"

struct Mix_Chunk;

namespace platform::sdl {

class MixerAudioBackend : public AudioBackend {
  public:
    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when the audio device cannot open (no sound card, no driver): the world stays muted.
    bool Open(std::string& error) override;
    void Submit(const AudioRequest& request) override;

  private:
    // Runs on the audio thread, on the mixed stream, before SDL converts it for the device.
    static void PostMix(void* self, std::uint8_t* stream, int bytes);
    Mix_Chunk* Chunk(const AudioClipHandle& clip);
    int Start(Mix_Chunk* chunk, bool loop, float volume);

    struct Voice {
        std::uint64_t source = 0;
        bool main = false;
        float scale = 1;  // one-shot volume scale
        Mix_Chunk* chunk = nullptr;
        float duration = 0;
    };
    std::unique_ptr<SdlLibraries> audio_;
    std::unique_ptr<PeakLimiter> limiter_;  // touched only by the audio thread once open
    int outputChannels_ = 2;
    bool open_ = false;
    int channels_ = 0;
    std::map<int, Voice> voices_;  // channel -> who started it last
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace platform::sdl
