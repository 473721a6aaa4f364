/*
 * Turns audio requests into SDL_mixer channel calls. Open prepares the device, the channels and,
 * when the mix is in float, the limiter that PostMix runs over it; until it succeeds Submit does
 * nothing. Submit gets the sound from Chunk and a channel from Start, and notes in voices_ who
 * started that channel last. Entries stay there after a sound ends, so later requests check that a
 * channel is still theirs before touching it.
 */
#include "platform/sdl/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/core/log.h"

namespace platform::sdl {

namespace {

constexpr int kRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 128;

// Sound libraries (ALSA) print their own lines to stderr when there is no sound card; the
// world says it once, in its own words, so they are kept quiet while the device opens.
class QuietStderr {
  public:
    QuietStderr() {
#if defined(__unix__)
        // Flushed first, so that text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            dup2(null, 2);
        if (null >= 0)
            close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        if (saved_ >= 0) {
            // Lines buffered during the silence must go to /dev/null before the real stderr is put
            // back, or they would appear after all.
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Maps 0..1 to the mixer's 0..128, with values outside clamped: 0.5 gives 64.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // The hook goes first, as it uses the limiter, and the channels are halted before the
        // chunks they play are freed. Chunks that failed to load are null entries.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
}

bool MixerAudioBackend::Open(std::string& error) {
    QuietStderr quiet;
    audio_ = std::make_unique<SdlLibraries>(SDL_INIT_AUDIO);
    if (!audio_->ok()) {
        error = audio_->error();
        audio_.reset();
        return false;
    }
    // Float: the channels are summed without clipping (SDL converts to the device's format
    // after the limiter has brought the sum under full scale).
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        audio_.reset();
        return false;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kFirstChannels);
    int rate = kRate, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format == AUDIO_F32SYS && channels > 0) {
        // Built from the rate and channel count the mixer reports, which may differ from those
        // asked for. Limiter and count must be set before the hook is installed, because the audio
        // thread may call it at once.
        limiter_ = std::make_unique<PeakLimiter>(rate);
        outputChannels_ = channels;
        Mix_SetPostMix(&MixerAudioBackend::PostMix, this);
    } else {
        Log("audio: no float mixing on this device; loud moments may clip");
    }
    return true;
}

void MixerAudioBackend::PostMix(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    const auto channels = static_cast<std::size_t>(backend->outputChannels_);
    // A frame is one sample for each channel: 8192 bytes of stereo float are 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) / channels;
    backend->limiter_->Process(reinterpret_cast<float*>(stream), frames, backend->outputChannels_);
}

// The map owns the chunk, so callers must not free it. Null means no clip, no file or a failed
// load.
Mix_Chunk* MixerAudioBackend::Chunk(const AudioClipHandle& clip) {
    if (!clip || clip->file.empty())
        return nullptr;
    auto it = chunks_.find(clip->file);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip->file.c_str());
    if (!c)
        Log("audio: cannot load " + clip->file + " (" + Mix_GetError() + ")");
    chunks_[clip->file] = c;  // a failure is remembered, so it is said once
    return c;
}

int MixerAudioBackend::Start(Mix_Chunk* chunk, bool loop, float volume) {
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With every channel busy the pool doubles, 32 to 64 to 128, and the sound is tried again. At
    // 128 the result is -1 and the sound is dropped.
    if (ch < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    // Volume belongs to the channel and outlasts a sound, so it is set on each start.
    if (ch >= 0)
        Mix_Volume(ch, MixVolume(volume));
    return ch;
}

void MixerAudioBackend::Submit(const AudioRequest& r) {
    if (!open_)
        return;
    // True only while the channel still plays the sound this source started on it.
    auto ownedBy = [&](const Voice& v, int ch) {
        return v.source == r.source && Mix_Playing(ch) && Mix_GetChunk(ch) == v.chunk;
    };
    switch (r.kind) {
        case AudioRequestKind::Play: {
            // Ends the source's previous main voice and leaves its one-shots playing. This comes
            // before the load, so a clip that fails to load still silences the old one.
            for (auto& [ch, v] : voices_)
                if (v.main && ownedBy(v, ch))
                    Mix_HaltChannel(ch);
            Mix_Chunk* chunk = Chunk(r.clip);
            if (!chunk)
                return;
            const int ch = Start(chunk, r.loop, r.volume);
            if (ch >= 0)
                voices_[ch] = {r.source, true, 1, chunk, r.clip->duration};
            break;
        }
        case AudioRequestKind::OneShot: {
            Mix_Chunk* chunk = Chunk(r.clip);
            if (!chunk)
                return;
            const int ch = Start(chunk, false, r.volume * r.volumeScale);
            // The scale is kept so that a later SetVolume can apply it again.
            if (ch >= 0)
                voices_[ch] = {r.source, false, r.volumeScale, chunk, r.clip->duration};
            break;
        }
        case AudioRequestKind::Stop:
            for (auto& [ch, v] : voices_)
                if (ownedBy(v, ch))
                    Mix_HaltChannel(ch);
            break;
        case AudioRequestKind::SetVolume:
            for (auto& [ch, v] : voices_)
                if (ownedBy(v, ch))
                    Mix_Volume(ch, MixVolume(r.volume * (v.main ? 1 : v.scale)));
            break;
        case AudioRequestKind::SetLoop:
            // The mixer cannot change a playing channel's loop count; a loop turned off ends at
            // the end of the pass under way instead.
            for (auto& [ch, v] : voices_)
                if (v.main && ownedBy(v, ch) && !r.loop && v.duration > 0) {
                    // With a duration of 2 s and a position of 1.25 s the channel ends in 750 ms.
                    // At least 1 ms is asked for, since 0 would set no expiry.
                    const float left = std::max(0.0f, v.duration - r.position);
                    Mix_ExpireChannel(ch, std::max(1, static_cast<int>(left * 1000)));
                }
            break;
    }
}

}  // namespace platform::sdl
