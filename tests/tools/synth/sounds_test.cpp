// The shipped sounds: every clip the game asks for exists, is a valid WAV the audio layer can
// load, and is short, level, click-free, distinct and reproducible; the loops wrap seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "board/sound_ids.h"
#include "presentation/bg_music_controller.h"
#include "support/temp_dir.h"
#include "synth/analysis.h"
#include "synth/catalog.h"
#include "synth/wav.h"

namespace bonbrio::synth {
namespace {

// What the game loads: every clip of its sound table (selectAbility reuses buttonClick), and its
// three music tracks by recipe name.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kGameSoundCount; ++i) {
            const std::string name(GameSoundClipName(static_cast<GameSounds>(i)));
            if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
                out.push_back(name);
        }
        return out;
    }();
    return names;
}

const std::map<std::string, std::string> kMusicFiles = {
    {"mapClip", std::string(BGMusicController::kMapTrack) + ".wav"},
    {"gamePlayClip", std::string(BGMusicController::kGamePlayTrack) + ".wav"},
    {"gameFailClip", std::string(BGMusicController::kGameFailTrack) + ".wav"}};

// Rendering is the slow part; each sound is made once per test process.
const Buffer& Rendered(const std::string& name) {
    static std::map<std::string, Buffer> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const SoundRecipe* r = FindSound(name);
        it = cache.emplace(name, r ? r->render() : Buffer{}).first;
    }
    return it->second;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

double PeakDb(const Buffer& b) {
    return 20.0 * std::log10(Peak(b));
}

// ---- The catalogue --------------------------------------------------------------------------

TEST(SynthCatalog, HoldsExactlyTheGamesClipsAndLoops) {
    std::set<std::string> effects;
    std::map<std::string, std::string> music;
    std::set<std::string> files;
    for (const SoundRecipe& r : Catalog()) {
        EXPECT_TRUE(files.insert(std::string(r.fileName)).second)
            << "file used twice: " << r.fileName;
        EXPECT_FALSE(r.description.empty()) << r.name;
        if (r.kind == SoundKind::Effect) {
            effects.insert(std::string(r.name));
            EXPECT_EQ(r.fileName, std::string(r.name) + ".wav");
        } else {
            music[std::string(r.name)] = std::string(r.fileName);
        }
    }
    EXPECT_EQ(effects, std::set<std::string>(EffectNames().begin(), EffectNames().end()));
    EXPECT_EQ(music, kMusicFiles);
    EXPECT_EQ(FindSound("selectAbility"), nullptr) << "selectAbility plays buttonClick";
}

// ---- Written files --------------------------------------------------------------------------

TEST(SynthFiles, WriteAllProducesValidMonoPcmWavForEverySound) {
    TempDir temp;
    const auto dir = temp.path() / "Sounds";
    std::string error;
    auto written = WriteAll(dir, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(written.size(), EffectNames().size() + kMusicFiles.size());

    std::vector<std::string> expected;
    for (const auto& n : EffectNames()) {
        expected.push_back(n + ".wav");
    }
    for (const auto& [name, file] : kMusicFiles) {
        expected.push_back(file);
    }
    for (const std::string& file : expected) {
        SCOPED_TRACE(file);
        auto b = ReadFile(dir / file);
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Le32(b, 16), 16u);
        EXPECT_EQ(Le16(b, 20), 1);  // PCM
        EXPECT_EQ(Le16(b, 22), 1);  // mono
        EXPECT_EQ(Le32(b, 24), 44100u);
        EXPECT_EQ(Le32(b, 28), 88200u);  // byte rate
        EXPECT_EQ(Le16(b, 32), 2);       // block align
        EXPECT_EQ(Le16(b, 34), 16);      // bits
        EXPECT_EQ(Tag(b, 36), "data");
        EXPECT_EQ(Le32(b, 40), b.size() - 44);
    }
}

TEST(SynthFiles, WriteAllReportsAnUnwritableFolder) {
    TempDir temp;
    const auto blocker = temp.path() / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    std::string error;
    auto written = WriteAll(blocker / "Sounds", error);
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(error.empty());
}

// The build runs the synthesiser; what it left must be what the current code makes.
TEST(SynthFiles, BuildOutputMatchesAFreshRender) {
#ifndef BONBRIO_SOUNDS_DIR
    GTEST_SKIP() << "built without the sounds step";
#else
    for (const SoundRecipe& r : Catalog()) {
        SCOPED_TRACE(std::string(r.fileName));
        auto onDisk = ReadFile(std::filesystem::path(BONBRIO_SOUNDS_DIR) / r.fileName);
        EXPECT_TRUE(onDisk == EncodeWav(Rendered(std::string(r.name))));
    }
#endif
}

TEST(SynthFiles, RenderingIsDeterministic) {
    for (const SoundRecipe& r : Catalog()) {
        EXPECT_TRUE(EncodeWav(r.render()) == EncodeWav(Rendered(std::string(r.name)))) << r.name;
    }
}

// ---- Effect clips ---------------------------------------------------------------------------

class SynthClip : public ::testing::TestWithParam<std::string> {};

TEST_P(SynthClip, IsShortLevelAndUnclipped) {
    const Buffer& b = Rendered(GetParam());
    ASSERT_FALSE(b.empty());
    double seconds = Seconds(b.size());
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 1.5);
    EXPECT_NEAR(PeakDb(b), -3.0, 0.5);
    // Written as 16-bit: nothing may reach full scale.
    auto atFullScale =
        std::count_if(b.begin(), b.end(), [](float x) { return std::abs(x) >= 0.999f; });
    EXPECT_EQ(atFullScale, 0);
    // Not a near-silent clip with one loud spike.
    EXPECT_GT(20.0 * std::log10(Rms(b)), -30.0);
}

TEST_P(SynthClip, IsAboutAsLoudAsTheOthers) {
    // Same peak is not same loudness: a spiky snap at -3 dBFS sounds far quieter than a chime.
    // Judged by the loudest 100 ms; a click shorter than 150 ms is meant to be lighter.
    const Buffer& b = Rendered(GetParam());
    double floor = b.size() < Samples(0.15) ? -22.0 : -16.0;
    double loudest = LoudestWindowDb(b);
    EXPECT_GE(loudest, floor);
    EXPECT_LE(loudest, -8.0);
}

TEST_P(SynthClip, StartsAndEndsWithoutAClick) {
    const Buffer& b = Rendered(GetParam());
    ASSERT_GT(b.size(), Samples(0.01));
    EXPECT_LT(std::abs(b.front()), 0.01f);
    EXPECT_LT(std::abs(b.back()), 0.01f);
    // The sound has died away by itself: the last 2 ms are far below the peak, so the end fade
    // is not hiding a cut-off.
    Buffer tail(b.end() - static_cast<long>(Samples(0.002)), b.end());
    EXPECT_LT(Peak(tail), 0.05f * Peak(b));
    // No DC offset, which would thump when the clip starts and stops.
    double mean = 0;
    for (float x : b) {
        mean += x;
    }
    EXPECT_LT(std::abs(mean / static_cast<double>(b.size())), 0.005);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SynthClip, ::testing::ValuesIn(EffectNames()),
                         [](const auto& info) { return info.param; });

// Two clips are told apart by their spectrum and by how their loudness moves over time.
std::vector<double> Fingerprint(const Buffer& b) {
    std::vector<double> f = BandProfile(b, 24, 80.0, 16000.0);
    double top = *std::max_element(f.begin(), f.end());
    for (double& v : f) {
        v = std::max(v - top, -60.0);
    }
    // Loudness in 30 ms steps over the longest clip's span.
    constexpr int kSteps = 50;
    std::vector<double> env;
    for (int s = 0; s < kSteps; ++s) {
        std::size_t from = Samples(0.03 * s);
        std::size_t to = Samples(0.03 * (s + 1));
        double sum = 0;
        for (std::size_t i = from; i < to && i < b.size(); ++i) {
            sum += static_cast<double>(b[i]) * b[i];
        }
        env.push_back(10.0 * std::log10(sum / static_cast<double>(to - from) + 1e-12));
    }
    double loudest = *std::max_element(env.begin(), env.end());
    for (double v : env) {
        f.push_back(std::max(v - loudest, -60.0));
    }
    return f;
}

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(SynthClips, AreDistinctFromEachOther) {
    std::vector<std::vector<double>> prints;
    for (const std::string& n : EffectNames()) {
        prints.push_back(Fingerprint(Rendered(n)));
    }
    double closest = 1e9;
    std::string pair;
    for (std::size_t i = 0; i < prints.size(); ++i) {
        for (std::size_t j = i + 1; j < prints.size(); ++j) {
            double d = Distance(prints[i], prints[j]);
            EXPECT_GT(d, 4.0) << EffectNames()[i] << " and " << EffectNames()[j] << " sound alike";
            if (d < closest) {
                closest = d;
                pair = EffectNames()[i] + " / " + EffectNames()[j];
            }
        }
    }
    std::printf("closest pair: %s (%.1f dB)\n", pair.c_str(), closest);
}

TEST(SynthClips, FingerprintSeesThroughALevelChangeButNotAnotherClip) {
    // The distinctness measure itself: the same clip quieter is "the same", a shorter one is not.
    const Buffer& a = Rendered("bubblePop");
    Buffer quieter = a;
    Scale(quieter, 0.5f);
    EXPECT_LT(Distance(Fingerprint(a), Fingerprint(quieter)), 0.5);
    EXPECT_GT(Distance(Fingerprint(a), Fingerprint(Rendered("useBomb"))), 4.0);
}

// ---- Music loops ----------------------------------------------------------------------------

class SynthLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(SynthLoop, HasLoopLengthAndLevel) {
    const Buffer& b = Rendered(GetParam());
    double seconds = Seconds(b.size());
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 20.0);
    EXPECT_LE(PeakDb(b), -2.5);
    EXPECT_GE(PeakDb(b), -6.0);
    EXPECT_GT(20.0 * std::log10(Rms(b)), -24.0);
}

// RMS of the first (order 1) or second (order 2) differences over [from, to): how much the
// waveform moves from sample to sample there.
double Motion(const Buffer& b, std::size_t from, std::size_t to, int order) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        double d = order == 1 ? b[i] - b[i - 1] : b[i] - 2.0 * b[i - 1] + b[i - 2];
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Energy of the second difference (what a click is made of) in the 1 ms centred on sample c,
// reading the buffer as a loop.
double ClickEnergy(const Buffer& b, long c) {
    const long n = static_cast<long>(b.size());
    const long half = static_cast<long>(Samples(0.0005));
    auto at = [&](long i) { return b[static_cast<std::size_t>(((i % n) + n) % n)]; };
    double sum = 0;
    for (long i = c - half; i < c + half; ++i) {
        double d = at(i) - 2 * at(i - 1) + at(i - 2);
        sum += d * d;
    }
    return sum;
}

// Percentile of |second difference| over the whole buffer: the sharpest bends its notes make.
double BendPercentile(const Buffer& b, double percentile) {
    std::vector<float> d;
    for (std::size_t i = 2; i < b.size(); ++i) {
        d.push_back(std::abs(b[i] - 2 * b[i - 1] + b[i - 2]));
    }
    auto k = static_cast<long>(percentile * static_cast<double>(d.size() - 1));
    std::nth_element(d.begin(), d.begin() + k, d.end());
    return d[static_cast<std::size_t>(k)];
}

// What a listener would hear where the loop wraps round. Notes starting on the downbeat rise
// from silence, so the wrap may step no more than the music in the loop's last 10 ms does; its
// slope may change as much as a note's attack makes it.
struct Seam {
    double jump, jumpLimit;    // step across the wrap vs. the typical step just before it
    double bend, bendLimit;    // change of slope across the wrap vs. local and attack bends
    double click, clickLimit;  // click energy at the wrap vs. the worst anywhere else
    double edgeRms, wholeRms;  // the quieter of the first and last 50 ms vs. the whole loop
    bool Ok() const {
        return jump <= jumpLimit && bend <= bendLimit && click <= clickLimit &&
               edgeRms > 0.1 * wholeRms;
    }
};

Seam MeasureSeam(const Buffer& b) {
    const std::size_t n = b.size();
    const std::size_t local = n - Samples(0.01);
    Seam s{};
    s.jump = std::abs(b[0] - b[n - 1]);
    s.jumpLimit = 4.0 * Motion(b, local, n, 1);
    s.bend =
        std::max(std::abs(b[1] - 2 * b[0] + b[n - 1]), std::abs(b[0] - 2 * b[n - 1] + b[n - 2]));
    s.bendLimit = std::max(4.0 * Motion(b, local, n, 2), BendPercentile(b, 0.999));
    s.click = ClickEnergy(b, 0);
    const long away = static_cast<long>(Samples(0.25));
    for (long c = away; c < static_cast<long>(n) - away; c += static_cast<long>(Samples(0.001))) {
        s.clickLimit = std::max(s.clickLimit, ClickEnergy(b, c));
    }
    Buffer head(b.begin(), b.begin() + static_cast<long>(Samples(0.05)));
    Buffer tail(b.end() - static_cast<long>(Samples(0.05)), b.end());
    s.edgeRms = std::min(Rms(head), Rms(tail));
    s.wholeRms = Rms(b);
    return s;
}

std::ostream& operator<<(std::ostream& os, const Seam& s) {
    return os << "jump " << s.jump << " (limit " << s.jumpLimit << "), bend " << s.bend
              << " (limit " << s.bendLimit << "), click " << s.click << " (limit " << s.clickLimit
              << "), edge rms " << s.edgeRms << " of " << s.wholeRms;
}

TEST_P(SynthLoop, WrapsSeamlessly) {
    const Buffer& b = Rendered(GetParam());
    ASSERT_GT(b.size(), Samples(1.0));
    Seam seam = MeasureSeam(b);
    EXPECT_TRUE(seam.Ok()) << seam;
}

TEST_P(SynthLoop, SeamCheckCatchesALoopCutWhileANoteIsLoud) {
    // The same music ended on a loud crest, as a loop that does not wrap its ringing notes
    // would be, must fail the seam check, or the check above proves nothing.
    const Buffer& b = Rendered(GetParam());
    for (double where : {0.3, 0.5, 0.8}) {
        auto from = b.begin() + static_cast<long>(where * static_cast<double>(b.size()));
        auto crest = std::max_element(from, from + static_cast<long>(Samples(0.5)),
                                      [](float x, float y) { return std::abs(x) < std::abs(y); });
        Buffer cut(b.begin(), crest + 1);
        Seam seam = MeasureSeam(cut);
        EXPECT_FALSE(seam.Ok()) << "cut near " << where << ": " << seam;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SynthLoop,
                         ::testing::Values("mapClip", "gamePlayClip", "gameFailClip"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bonbrio::synth
