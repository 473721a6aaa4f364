/*
 * Writes small WAV files to a temporary folder, loads them as clips and plays them on sources in a
 * World whose audio goes to a recording backend. Playback is checked from two sides: the state a
 * source reports to game code, and the requests that reached the backend. No sound is needed,
 * because a source works out its own end from the clip's duration as the world is stepped. The
 * first tests cover the header reader and the loader, on which those durations depend.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Little-endian WAV writer with knobs for broken headers.
struct WavShape {
    // WAV format tags: 1 is PCM, 3 is float and 0xFFFE is extensible, which needs a longer format
    // chunk. The defaults describe 4000 frames at 8000 Hz, or 0.5 s.
    int format = 1;
    int channels = 1;
    int sampleRate = 8000;
    int bits = 16;
    std::uint32_t frames = 4000;
    bool listChunkFirst = false;               // an odd-sized chunk before "fmt "
    std::int64_t declaredData = -1;            // data size written in the header (-1: the real one)
    std::uint32_t writtenFrames = 0xFFFFFFFF;  // frames actually written (default: frames)
    const char* riff = "RIFF";
    bool withFormat = true;
};

// Writing byte by byte with shifts gives little-endian output whatever the byte order of the host.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

std::string WavBytes(const WavShape& w) {
    // Bytes in one frame over all channels: stereo 16-bit gives 2 * 16 / 8 = 4. With zero channels
    // it is 0, and the data chunk comes out empty.
    const unsigned blockAlign = static_cast<unsigned>(w.channels * w.bits / 8);
    const std::uint32_t written = w.writtenFrames == 0xFFFFFFFF ? w.frames : w.writtenFrames;
    std::string body = "WAVE";
    if (w.listChunkFirst) {
        body += "LIST";
        // The size counts the 3 content bytes but not the pad byte. A reader has to round up to 4,
        // or it looks for the next chunk one byte too early.
        Put32(body, 3);
        body += "abc";
        body += '\0';  // pad byte
    }
    if (w.withFormat) {
        const bool ext = w.format == 0xFFFE;
        body += "fmt ";
        // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, then the 22
        // bytes it announces (2 + 4 + 2 + 14).
        Put32(body, ext ? 40 : 16);
        Put16(body, static_cast<unsigned>(w.format));
        Put16(body, static_cast<unsigned>(w.channels));
        Put32(body, static_cast<std::uint32_t>(w.sampleRate));
        Put32(body, static_cast<std::uint32_t>(w.sampleRate) * blockAlign);
        Put16(body, blockAlign);
        Put16(body, static_cast<unsigned>(w.bits));
        if (ext) {
            Put16(body, 22);
            Put16(body, static_cast<unsigned>(w.bits));
            Put32(body, 0);
            Put16(body, 1);  // PCM sub-format
            body += std::string(14, '\x11');
        }
    }
    body += "data";
    const std::uint32_t dataBytes = written * blockAlign;
    // A declared size changes this field alone; the bytes that follow still match the written
    // frames. The field is 64-bit in WavShape so that -1 stays distinct from a declared
    // 0xFFFFFFFF.
    Put32(body, w.declaredData >= 0 ? static_cast<std::uint32_t>(w.declaredData) : dataBytes);
    body += std::string(dataBytes, '\0');
    std::string out = w.riff;
    // The RIFF size covers what follows it, "WAVE" included. For the default shape that is 4 + 24
    // + 8 + 8000 = 8036 bytes.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

struct AudioTest : ::testing::Test {
    fs::path dir;
    World world;
    RecordingAudioBackend* rec = nullptr;

    void SetUp() override {
        // Per process too: two builds may run this suite at once.
        dir = fs::temp_directory_path() /
              ("bonbrio_audio_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // world's audio system owns the backend from then on; rec only looks at it.
        rec = backend.get();
        ASSERT_TRUE(AudioSystem::Of(world).SetBackend(std::move(backend)));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const WavShape& shape) {
        const auto path = (dir / name).string();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before a caller opens the path.
        std::ofstream(path, std::ios::binary) << WavBytes(shape);
        return path;
    }
    // A mono 16-bit clip of the given length.
    AudioClipHandle Clip(const std::string& name, double seconds) {
        WavShape shape;
        shape.frames = static_cast<std::uint32_t>(seconds * shape.sampleRate);
        return LoadAudioClipFile(Write(name + ".wav", shape));
    }
    AudioSource* Source(const std::string& name = "source") {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could drop one when the
        // division lands just below a whole number. 0.25 s gives 15 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
};

TEST_F(AudioTest, WavHeaderGivesTheDuration) {
    struct Case {
        const char* what;
        WavShape shape;
        double seconds;
    };
    WavShape stereo;
    stereo.channels = 2;
    stereo.sampleRate = 44100;
    stereo.frames = 22050;
    WavShape listFirst;
    listFirst.listChunkFirst = true;
    WavShape floats;
    floats.format = 3;
    floats.bits = 32;
    floats.sampleRate = 48000;
    floats.frames = 12000;
    WavShape extensible;
    extensible.format = 0xFFFE;
    extensible.frames = 2000;
    WavShape cutOff;  // the header claims more samples than the file holds
    // The header promises 16000 bytes, which would be 1 s, but 800 frames of 2 bytes are there.
    // The duration must follow the data present: 800 / 8000 = 0.1 s.
    cutOff.declaredData = 16000;
    cutOff.writtenFrames = 800;
    WavShape streamed;
    // The largest 32-bit size stands for an unknown length here, so the duration again comes from
    // the file: 1600 / 8000 = 0.2 s.
    streamed.declaredData = 0xFFFFFFFF;
    streamed.frames = 1600;
    const Case cases[] = {
        {"mono 16-bit", WavShape{}, 0.5},         {"stereo 44.1k", stereo, 0.5},
        {"odd chunk before fmt", listFirst, 0.5}, {"float samples", floats, 0.25},
        {"extensible", extensible, 0.25},         {"cut-off data", cutOff, 0.1},
        {"unknown data size", streamed, 0.2},
    };
    for (const auto& c : cases) {
        std::string why;
        auto info = ReadWavInfo(Write("case.wav", c.shape), &why);
        ASSERT_TRUE(info) << c.what << ": " << why;
        EXPECT_NEAR(info->duration, c.seconds, 1e-9) << c.what;
        EXPECT_EQ(info->channels, c.shape.channels) << c.what;
        EXPECT_EQ(info->sampleRate, c.shape.sampleRate) << c.what;
    }
}

TEST_F(AudioTest, BrokenWavFilesAreRefused) {
    WavShape notRiff;
    notRiff.riff = "RIFX";
    WavShape noFormat;
    noFormat.withFormat = false;
    WavShape zeroRate;
    zeroRate.sampleRate = 0;
    WavShape zeroChannels;
    zeroChannels.channels = 0;
    WavShape compressed;
    compressed.format = 2;
    for (const WavShape* shape : {&notRiff, &noFormat, &zeroRate, &zeroChannels, &compressed}) {
        std::string why;
        EXPECT_FALSE(ReadWavInfo(Write("bad.wav", *shape), &why));
        EXPECT_FALSE(why.empty());
    }
    const auto truncated = (dir / "short.wav").string();
    // The RIFF header takes 12 bytes and the chunk header 8, so a cut at 30 leaves 10 of the 16
    // format bytes.
    std::ofstream(truncated, std::ios::binary) << WavBytes(WavShape{}).substr(0, 30);
    EXPECT_FALSE(ReadWavInfo(truncated));
    EXPECT_FALSE(ReadWavInfo((dir / "missing.wav").string()));

    LogCapture log;
    EXPECT_EQ(LoadAudioClipFile((dir / "missing.wav").string()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioTest, LoaderResolvesResourcePathsAndCaches) {
    Write("click.wav", WavShape{});
    int lookups = 0;
    // The loader asks this function to turn a resource path into a file path. Counting the calls
    // shows that the second Load of the same path is answered without a new lookup.
    AudioClipLoader loader([&](const std::string& path) -> std::optional<std::string> {
        ++lookups;
        if (path != "Sounds/click")
            return std::nullopt;
        return (dir / "click.wav").string();
    });
    auto clip = loader.Load("Sounds/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_FLOAT_EQ(clip->duration, 0.5f);
    EXPECT_EQ(loader.Load("Sounds/click"), clip);
    EXPECT_EQ(lookups, 1);
    LogCapture log;
    EXPECT_EQ(loader.Load("Sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/none"));
}

TEST_F(AudioTest, NonLoopingPlayEndsAfterItsClip) {
    auto* s = Source();
    s->SetClip(Clip("pop", 0.5));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Run(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    Run(0.2f);
    EXPECT_TRUE(s->isPlaying());
    // 15 + 12 + 3 frames make 30, exactly 0.5 s: the source must stop on the frame that reaches
    // the clip's end, not one later.
    Run(0.05f);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(rec->requests().size(), 1u);
    const auto& r = rec->requests()[0];
    EXPECT_EQ(r.kind, AudioRequestKind::Play);
    EXPECT_EQ(r.source, s->sourceId());
    EXPECT_EQ(r.sourceName, "source");
    EXPECT_EQ(r.clip->name, "pop");
    EXPECT_FALSE(r.loop);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsTime) {
    auto* s = Source();
    s->SetClip(Clip("music", 0.5));
    s->SetLoop(true);
    s->Play();
    Run(1.25f);
    EXPECT_TRUE(s->isPlaying());
    // Two full passes take 1.0 s of the 1.25 s, which leaves 0.25 s into the third.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    // Turning the loop off lets the current pass finish.
    s->SetLoop(false);
    // The pass stands at 0.25 s: 0.2 s more gives 0.45 s, still inside the clip, and another 0.1 s
    // passes its end at 0.5 s.
    Run(0.2f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(s->isPlaying());
    // Wrapping sends no further Play; one looping request covers all the passes.
    EXPECT_EQ(rec->Of(AudioRequestKind::Play).size(), 1u);
    EXPECT_TRUE(rec->Of(AudioRequestKind::Play)[0].loop);
    auto loops = rec->Of(AudioRequestKind::SetLoop);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FALSE(loops[0].loop);
    EXPECT_NEAR(loops[0].position, 0.25f, 1e-3) << "the backend learns how much is left";
}

TEST_F(AudioTest, OneShotOverlapsAndPlayRestarts) {
    auto* s = Source();
    auto music = Clip("music", 1.0);
    auto click = Clip("click", 0.1);
    s->SetClip(music);
    s->Play();
    Run(0.5f);
    s->PlayOneShot(click, 0.5f);
    s->PlayOneShot(click);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot does not stop the clip";
    EXPECT_EQ(s->oneShotCount(), 2);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3) << "nor restarts it";
    Run(0.2f);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());

    auto shots = rec->Of(AudioRequestKind::OneShot, "click");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(shots[1].volumeScale, 1.0f);
    EXPECT_NEAR(shots[0].time, 0.5, 1e-3);

    // Play from the middle starts over: the clip now lasts a full length from here.
    s->Play();
    EXPECT_EQ(s->time(), 0);
    // Without the restart the clip would have reached 0.7 + 0.9 = 1.6 s, well past its 1 s length.
    // Still playing here proves that the time began again at zero.
    Run(0.9f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.15f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec->Of(AudioRequestKind::Play, "music").size(), 2u);
}

TEST_F(AudioTest, StopSilencesAndVolumeZeroKeepsPlaying) {
    auto* s = Source();
    s->SetClip(Clip("music", 1.0));
    s->SetLoop(true);
    s->Play();
    s->SetVolume(0);
    Run(2.5f);
    EXPECT_TRUE(s->isPlaying()) << "silent is not stopped";
    EXPECT_EQ(s->volume(), 0);
    s->SetVolume(3);
    EXPECT_EQ(s->volume(), 1) << "clamped";
    auto vols = rec->Of(AudioRequestKind::SetVolume);
    // The two requests are the change to 0 and the change to the clamped 1.
    ASSERT_EQ(vols.size(), 2u);
    EXPECT_EQ(vols[0].volume, 0);

    s->PlayOneShot(Clip("click", 0.5));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(s->time(), 0);
    s->Stop();  // nothing left to silence
    EXPECT_EQ(rec->Of(AudioRequestKind::Stop).size(), 1u);
    // A one-shot after that plays at the source's volume.
    s->PlayOneShot(Clip("click", 0.5), 0.5f);
    // The source's volume travels apart from the one-shot's own scale, so it is 1 here and not
    // 0.5.
    EXPECT_EQ(rec->requests().back().volume, 1);
}

TEST_F(AudioTest, ClipSwitchOnAPlayingSourceStopsIt) {
    auto* s = Source();
    auto spin = Clip("spin", 1.0), stopping = Clip("stopping", 2.0);
    s->SetClip(spin);
    s->SetLoop(true);
    s->Play();
    Run(0.3f);
    s->SetClip(spin);
    EXPECT_TRUE(s->isPlaying()) << "the same clip changes nothing";
    s->SetClip(stopping);
    EXPECT_FALSE(s->isPlaying());
    s->SetLoop(false);
    s->Play();
    Run(1.9f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(s->isPlaying());
    std::vector<std::string> kinds;
    for (const auto& r : rec->requests())
        kinds.push_back(std::string(ToString(r.kind)) + (r.clip ? ":" + r.clip->name : ""));
    // The list also shows what is not sent: no SetLoop, as both changes were made while the source
    // was stopped, and no Stop when the second clip runs out by itself.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Play:spin", "Stop", "Play:stopping"}));
}

TEST_F(AudioTest, SoundRunsOnTheRealClockWhileGameTimeStops) {
    auto* s = Source();
    s->SetClip(Clip("pop", 0.5));
    s->Play();
    // A time scale of 0 stops game time, yet 0.6 s of steps must still finish the 0.5 s clip.
    world.SetTimeScale(0);
    Run(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
    auto* s = Source("a");
    s->SetClip(Clip("music", 1.0));
    s->SetLoop(true);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source plays nothing";
    s->SetEnabled(true);
    s->Play();
    world.Destroy(s->gameObject());
    world.Step(kFrame);
    std::vector<std::string> kinds;
    for (const auto& r : rec->requests())
        kinds.push_back(ToString(r.kind));
    // The Play on the disabled source leaves no entry; the two Stops come from disabling the
    // source and from destroying its object.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Play", "Stop", "Play", "Stop"}));
}

TEST_F(AudioTest, PlayOnAwakeStartsWithItsObject) {
    auto clip = Clip("music", 1.0);
    {
        // Waking is held back until the batch goes out of scope, by which time the flag and clip
        // are set. The Play request is therefore there without a step.
        World::Batch batch(world);  // a scene is built before it wakes
        GameObject* o = world.CreateObject("built");
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = true;
        s->SetClip(clip);
    }
    ASSERT_EQ(rec->requests().size(), 1u);
    EXPECT_EQ(rec->requests()[0].sourceName, "built");

    // Set up after AddComponent: it starts on its first frame.
    auto* late = Source("late");
    late->playOnAwake = true;
    late->SetClip(clip);
    EXPECT_FALSE(late->isPlaying());
    world.Step(kFrame);
    EXPECT_TRUE(late->isPlaying());
    EXPECT_EQ(rec->Of(AudioRequestKind::Play).size(), 2u);
}

// Refuses to open and fails the test if a request arrives anyway, so muting is checked at the
// backend itself.
struct FailingBackend : AudioBackend {
    bool Open(std::string& error) override {
        error = "no audio device";
        return false;
    }
    void Submit(const AudioRequest&) override { ADD_FAILURE() << "muted audio sent a request"; }
};

TEST_F(AudioTest, BackendThatCannotOpenLeavesTheWorldMuted) {
    LogCapture log;
    EXPECT_FALSE(AudioSystem::Of(world).SetBackend(std::make_unique<FailingBackend>()));
    EXPECT_TRUE(AudioSystem::Of(world).muted());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device"));
    auto* s = Source();
    s->SetClip(Clip("pop", 0.5));
    s->Play();
    s->PlayOneShot(s->clip());
    EXPECT_TRUE(s->isPlaying()) << "game code sees the same source state";
    Run(0.6f);
    EXPECT_FALSE(s->isPlaying());
    // Still the one line from opening: playing while muted must not log again.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
