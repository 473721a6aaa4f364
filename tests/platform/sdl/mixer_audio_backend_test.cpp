// The SDL2_mixer backend on SDL's dummy audio driver: sources own their voices, Stop and volume
// reach only the source's own channels, and a device that cannot open leaves the world muted.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sdl/mixer_audio_backend.h"
#include "support/temp_dir.h"

namespace platform::sdl {
namespace {

// A mono 16-bit tone of `seconds`.
std::string WriteTone(const std::string& file, double seconds) {
    // At this rate a 5 second tone has 110250 frames, which is 220500 bytes of 16-bit mono data.
    const int rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Both helpers copy the integer's bytes as they lie in memory, so the header is valid WAV, a
    // little-endian format, only on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus 2 bytes a frame.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // A step of 0.05 radians a frame is about 175 Hz, and the amplitude of 8000 stays well inside
    // the 16-bit range.
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    return file;
}

class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver name when audio is initialised, so this must come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(backend_.Open(error)) << error;
        // Five seconds far outlast a test body, so a channel that stops playing was stopped by a
        // request and did not run out.
        tone_ = LoadAudioClipFile(WriteTone(dir_.File("tone.wav"), 5.0));
        ASSERT_TRUE(tone_);
    }
    // Fills in the tone for each kind, Stop and SetVolume included; a test that needs another clip
    // or volume changes the returned copy before submitting it.
    AudioRequest Request(AudioRequestKind kind, std::uint64_t source) {
        AudioRequest r;
        r.kind = kind;
        r.source = source;
        r.clip = tone_;
        return r;
    }
    TempDir dir_;  // each test its own: the suite's tests run side by side
    // Members are destroyed in reverse order, so the backend goes before dir_, which holds the
    // tone's file.
    MixerAudioBackend backend_;
    AudioClipHandle tone_;
};

TEST_F(MixerBackendTest, PlayRestartsTheMainVoiceAndOneShotsOverlap) {
    backend_.Submit(Request(AudioRequestKind::Play, 1));
    backend_.Submit(Request(AudioRequestKind::Play, 1));
    // Channel -1 asks SDL_mixer for the number of channels playing, whichever source they belong
    // to.
    EXPECT_EQ(Mix_Playing(-1), 1);  // the second Play replaced the first
    backend_.Submit(Request(AudioRequestKind::OneShot, 1));
    backend_.Submit(Request(AudioRequestKind::OneShot, 1));
    // One main voice and two one-shots: a OneShot neither replaces the main voice nor an earlier
    // one-shot of the same source.
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(MixerBackendTest, StopAndVolumeReachOnlyTheirSource) {
    backend_.Submit(Request(AudioRequestKind::Play, 1));
    backend_.Submit(Request(AudioRequestKind::OneShot, 1));
    backend_.Submit(Request(AudioRequestKind::Play, 2));
    ASSERT_EQ(Mix_Playing(-1), 3);

    AudioRequest quiet = Request(AudioRequestKind::SetVolume, 2);
    quiet.volume = 0.5f;
    backend_.Submit(quiet);
    int half = 0, full = 0;
    // Passing -1 to Mix_AllocateChannels only returns the current channel count, and passing -1 to
    // Mix_Volume below only reads the volume.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (!Mix_Playing(ch))
            continue;
        const int v = Mix_Volume(ch, -1);
        half += v == MIX_MAX_VOLUME / 2;
        full += v == MIX_MAX_VOLUME;
    }
    // Source 2's single voice is at 64 of 128, while both voices of source 1 keep the full 128.
    EXPECT_EQ(half, 1);
    EXPECT_EQ(full, 2);

    // One Stop ends the main voice and the one-shot of source 1, taking the count from 3 to 1.
    backend_.Submit(Request(AudioRequestKind::Stop, 1));
    EXPECT_EQ(Mix_Playing(-1), 1);  // source 2 plays on
    backend_.Submit(Request(AudioRequestKind::Stop, 2));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerBackendTest, AnUnreadableClipIsSkippedWithOneLogLine) {
    LogCapture log;
    // Built by hand instead of through LoadAudioClipFile, so the missing file is first met when
    // the backend gets the request.
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    broken->file = "/nonexistent/broken.wav";
    AudioRequest r = Request(AudioRequestKind::Play, 3);
    r.clip = broken;
    // The same clip is submitted twice, so a backend that logged each failed attempt would give
    // two lines.
    backend_.Submit(r);
    backend_.Submit(r);
    EXPECT_EQ(Mix_Playing(-1), 0);
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.find("broken.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Through SDL's disk driver, which writes what the device would play: many loud one-shots at
// once come out under full scale instead of clipping.
TEST(MixerBackendOutput, ManyLoudVoicesAtOnceDoNotClip) {
    TempDir dir;
    const std::string out = dir.File("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        // The inner scope destroys the backend before the raw file is read back, so the device no
        // longer writes to it.
        MixerAudioBackend backend;
        std::string error;
        ASSERT_TRUE(backend.Open(error)) << error;
        // A full-scale square wave: eight of them sum to eight times full scale.
        const std::string file = dir.File("loud.wav");
        {
            // Integer division gives 5512 frames, a quarter of a second.
            const int rate = 22050, frames = rate / 4;
            std::ofstream wav(file, std::ios::binary);
            auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
            wav.write("RIFF", 4);
            u32(36 + frames * 2);
            wav.write("WAVEfmt ", 8);
            u32(16);
            u16(1);
            u16(1);
            u32(rate);
            u32(rate * 2);
            u16(2);
            u16(16);
            wav.write("data", 4);
            u32(frames * 2);
            // The sign flips every 50 frames, a 220.5 Hz square wave that sits at full scale
            // throughout.
            for (int i = 0; i < frames; ++i)
                u16(static_cast<std::uint16_t>((i / 50) % 2 ? 32767 : -32767));
        }
        AudioRequest r;
        r.kind = AudioRequestKind::OneShot;
        r.clip = LoadAudioClipFile(file);
        ASSERT_TRUE(r.clip);
        // Each voice gets its own source number, and all start from the same clip, so their peaks
        // pile up.
        for (int source = 1; source <= 8; ++source) {
            r.source = static_cast<std::uint64_t>(source);
            backend.Submit(r);
        }
        // Mixing goes on in SDL's audio thread; the wait is longer than the quarter-second clip,
        // so the burst can reach the file.
        SDL_Delay(600);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    // Reads the output as raw 32-bit floats, where 1.0 is full scale; the loop ends at the first
    // incomplete sample.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
        samples.push_back(v);
    ASSERT_GT(samples.size(), 1000u) << "the disk driver wrote the output";
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    // The lower bound keeps silence from passing as output that does not clip.
    EXPECT_GT(peak, 0.5f) << "the burst is heard";
    EXPECT_LT(peak, 1.0f) << "and never reaches full scale";
}

TEST(MixerBackendOpen, NoAudioDeviceLeavesTheWorldMutedWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the backend is set, and the check below counts every captured line,
    // so an unrelated message would fail it too.
    LogCapture log;
    World world;
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_FALSE(audio.SetBackend(std::make_unique<MixerAudioBackend>()));
    EXPECT_TRUE(audio.muted());
    EXPECT_EQ(log.lines().size(), 1u);
    // The environment belongs to the whole process, so the working driver is put back for later
    // tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace platform::sdl
