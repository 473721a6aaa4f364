// The synthesis kit: instruments play the note asked for, filters shape what they claim, the
// WAV reader survives odd files, and the spectrogram puts a tone where it belongs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "synth/analysis.h"
#include "synth/image.h"
#include "synth/kit.h"
#include "synth/recipes.h"
#include "synth/wav.h"

namespace bonbrio::synth {
namespace {

// The oscillator lives outside the loop because it carries the phase from one sample to the next.
Buffer SineWave(double hz, double seconds, float amp = 0.5f) {
    Buffer b(Samples(seconds));
    Osc o;
    for (float& x : b) {
        x = amp * o.Sine(hz);
    }
    return b;
}

// Frequency of the strongest component, refined between bins.
double DominantHz(const Buffer& b) {
    constexpr int kSize = 8192;
    // Windows overlap by three quarters, and the loop below adds up each bin over all frames, so
    // the note's whole length decides the peak rather than its attack alone.
    Spectra s = Analyse(b, kSize, kSize / 4);
    std::vector<double> sum(static_cast<std::size_t>(s.bins), 0.0);
    for (int f = 0; f < s.frames; ++f) {
        for (int k = 0; k < s.bins; ++k) {
            sum[static_cast<std::size_t>(k)] += s.At(f, k);
        }
    }
    // The search leaves out the first and last bins, so best - 1 and best + 1 are valid indices
    // below.
    std::size_t best = 1;
    for (std::size_t k = 1; k + 1 < sum.size(); ++k) {
        if (sum[k] > sum[best]) {
            best = k;
        }
    }
    // The small constant keeps the logarithm finite when a neighbouring bin is zero.
    double l = std::log(sum[best - 1] + 1e-20), c = std::log(sum[best]),
           r = std::log(sum[best + 1] + 1e-20);
    // The top of a parabola through the three log levels, in bins from the peak. Equal neighbours
    // give 0; levels -1, 0, -3 give 0.5 * 2 / -4 = -0.25, towards the louder left side. At 44100
    // Hz a bin is about 5.4 Hz wide, some 42 cents at A3, so whole bins would be too coarse for
    // the 5 cent limit in PlayInTune.
    double offset = 0.5 * (l - r) / (l - 2 * c + r);
    return (static_cast<double>(best) + offset) * kSampleRate / kSize;
}

// Signed distance in hundredths of a semitone, positive when hz is above the target: 880 against
// 440 gives 1200. Being a ratio, it lets one tolerance serve low and high notes alike.
double Cents(double hz, double target) {
    return 1200.0 * std::log2(hz / target);
}

TEST(SynthPitch, NoteNamesAndFrequencies) {
    struct Case {
        const char* name;
        int midi;
    };
    for (Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"F#5", 78}, Case{"Bb3", 58},
                   Case{"C8", 108}, Case{"G#4", 68}, Case{"E2", 40}}) {
        EXPECT_EQ(Midi(c.name), c.midi) << c.name;
    }
    EXPECT_DOUBLE_EQ(Hz("A4"), 440.0);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(Hz("C4"), 261.6256, 1e-3);
}

TEST(SynthInstruments, PlayInTune) {
    struct Case {
        std::string what;
        std::function<Buffer(double)> play;
    };
    // The lambdas fix level, length and tone settings, so the loop can play every instrument from
    // a frequency alone.
    const std::vector<Case> cases = {
        {"marimba", [](double hz) { return Marimba(hz, 0.5f, 0.3); }},
        {"glockenspiel", [](double hz) { return Glock(hz, 0.5f, 0.3); }},
        {"bell", [](double hz) { return Bell(hz, 0.5f, 0.3, 3.5, 1.5); }},
        {"pluck", [](double hz) { return Pluck(hz, 0.5f, 0.6, 0.7, 5); }},
        {"chip", [](double hz) { return Chip(hz, 0.5f, 0.4, Adsr{}, 0.25, 0.0, 6000); }},
        {"bass", [](double hz) { return Bass(hz, 0.5f, 0.5); }},
        {"pad", [](double hz) { return Pad(hz, 0.5f, 0.5, 0.05, 0.1); }},
    };
    for (const Case& c : cases) {
        for (const char* note : {"A3", "C5", "E6"}) {
            if (c.what == "bass" && std::string(note) == "E6") {
                continue;  // the bass's low-pass is meant to swallow that
            }
            double got = DominantHz(c.play(Hz(note)));
            // Five cents at A3 is about 0.6 Hz. The test also requires the fundamental to be the
            // strongest partial, since an overtone that won would be an octave or more off.
            EXPECT_NEAR(Cents(got, Hz(note)), 0.0, 5.0) << c.what << " " << note << " at " << got;
        }
    }
}

TEST(SynthInstruments, SweepsGlideAcrossTheirWholeLength) {
    // An exponential glide: at the start it sits at `from`, half-way at the geometric mean.
    for (auto [from, to] : {std::pair{300.0, 1200.0}, std::pair{2000.0, 500.0}}) {
        Buffer b = Sweep(Wave::Sine, from, to, 0.3, 0.5f, 0.001, 10.0);
        // Cuts 10 ms out of the sweep. Both glides cover two octaves in 0.3 s, so the pitch moves
        // 80 cents within a window and the reading is roughly that of its middle.
        auto window = [&](double at) {
            auto start = b.begin() + static_cast<long>(Samples(at));
            return Buffer(start, start + static_cast<long>(Samples(0.01)));
        };
        EXPECT_NEAR(Cents(DominantHz(window(0.0)), from), 0.0, 100.0);
        // This window is centred on 0.15 s, half of the sweep. From 300 to 1200 the geometric mean
        // is 600; a linear glide would be at 750 there, 386 cents off, and fail.
        EXPECT_NEAR(Cents(DominantHz(window(0.145)), std::sqrt(from * to)), 0.0, 100.0);
        // The middle of this window is 0.285 s, where the glide is still 120 cents short of its
        // end, hence the wider tolerance.
        EXPECT_NEAR(Cents(DominantHz(window(0.28)), to), 0.0, 200.0);
    }
}

// Level change of a sine through the filter, as a ratio of RMS values in decibels: half the
// amplitude gives about -6 dB. The filter keeps state between calls, so pass a fresh one and feed
// the samples in order.
double GainDb(const std::function<float(float)>& filter, double hz) {
    Buffer in = SineWave(hz, 0.5);
    Buffer out;
    for (float x : in) {
        out.push_back(filter(x));
    }
    // Skip the settling at the start.
    Buffer a(in.begin() + static_cast<long>(Samples(0.2)), in.end());
    // Both buffers are cut at the same place, leaving 0.3 s, which is 30 cycles at the lowest
    // frequency tested.
    Buffer b(out.begin() + static_cast<long>(Samples(0.2)), out.end());
    return 20.0 * std::log10(Rms(b) / Rms(a));
}

TEST(SynthFilters, PassAndStopWhereTheySay) {
    struct Case {
        std::string what;
        std::function<std::function<float(float)>()> make;
        double hz;
        double lo, hi;  // expected gain range in dB
    };
    // Each maker returns a new filter, so no case inherits the history of another. The shared_ptr
    // keeps the filter alive after the maker returns, and copies of the std::function go on using
    // the same state.
    auto lowPass = [] {
        auto f = std::make_shared<Biquad>();
        f->LowPass(1000, 0.707);
        return std::function<float(float)>([f](float x) { return f->Process(x); });
    };
    auto highPass = [] {
        auto f = std::make_shared<Biquad>();
        f->HighPass(1000, 0.707);
        return std::function<float(float)>([f](float x) { return f->Process(x); });
    };
    auto bandPass = [] {
        auto f = std::make_shared<Biquad>();
        f->BandPass(1000, 2.0);
        return std::function<float(float)>([f](float x) { return f->Process(x); });
    };
    auto onePole = [] {
        auto f = std::make_shared<OnePole>();
        f->SetLowPass(1000);
        return std::function<float(float)>([f](float x) { return f->LowPass(x); });
    };
    // The ranges follow from the filter slopes. A second-order filter with Q 0.707 is 3 dB down at
    // its corner and falls 12 dB an octave, so three octaves away (8 kHz or 125 Hz) it is near -36
    // dB. One pole gives -10 * log10(1 + 64), about -18 dB, at 8 kHz.
    const std::vector<Case> cases = {
        {"low-pass passes 100 Hz", lowPass, 100, -0.5, 0.5},
        {"low-pass corner", lowPass, 1000, -3.5, -2.5},
        {"low-pass stops 8 kHz", lowPass, 8000, -60, -30},
        {"high-pass stops 125 Hz", highPass, 125, -60, -30},
        {"high-pass passes 10 kHz", highPass, 10000, -0.5, 0.5},
        {"band-pass peak", bandPass, 1000, -0.5, 0.5},
        {"band-pass skirts", bandPass, 4000, -40, -10},
        {"one-pole corner", onePole, 1000, -4, -2},
        {"one-pole falls 6 dB an octave", onePole, 8000, -20, -15},
    };
    for (const Case& c : cases) {
        double g = GainDb(c.make(), c.hz);
        EXPECT_GE(g, c.lo) << c.what;
        EXPECT_LE(g, c.hi) << c.what;
    }
}

TEST(SynthEffects, ReverbRingsOutAndEchoRepeats) {
    Reverb room(0.2, 0.3, 0.55);
    Buffer impulse(Samples(1.0), 0.0f);
    impulse[0] = 1.0f;
    Buffer wet;
    for (float x : impulse) {
        wet.push_back(room.Process(x));
    }
    // The first and last tenths of a second are compared, so the check is about decay and does not
    // depend on the reverb's absolute level.
    Buffer early(wet.begin(), wet.begin() + static_cast<long>(Samples(0.1)));
    Buffer late(wet.end() - static_cast<long>(Samples(0.1)), wet.end());
    EXPECT_GT(Rms(early), 0.0);
    EXPECT_LT(Rms(late), Rms(early) * 1e-3);  // 60 dB down within a second

    Echo echo(0.1, 0.5, 0.0);
    std::vector<float> out;
    // 0.35 s is long enough to hold the repeats at 0.1 and 0.2 s that are read below.
    for (std::size_t i = 0; i < Samples(0.35); ++i) {
        out.push_back(echo.Process(i == 0 ? 1.0f : 0.0f));
    }
    EXPECT_GT(out[Samples(0.1)], 0.9f);
    EXPECT_GT(out[Samples(0.2)], 0.3f);
    EXPECT_LT(out[Samples(0.2)], out[Samples(0.1)]);
    // Exact silence between two repeats shows that the echo is discrete and not smeared.
    EXPECT_FLOAT_EQ(out[Samples(0.15)], 0.0f);
}

TEST(SynthBuffers, MixWrappedCarriesTheTailRoundToTheStart) {
    Buffer loop(10, 0.0f);
    // From index 8 only two samples fit. At gain 0.5 they become 0.5 and 1, and the remaining 3
    // and 4 wrap to indices 0 and 1 as 1.5 and 2.
    MixWrapped(loop, Buffer{1, 2, 3, 4}, 8, 0.5f);
    EXPECT_EQ(loop, (Buffer{1.5f, 2, 0, 0, 0, 0, 0, 0, 0.5f, 1}));
    Buffer plain(10, 0.0f);
    // The unwrapped mix drops what runs past the end, and the buffer keeps its length.
    MixInto(plain, Buffer{1, 2, 3, 4}, 8);
    EXPECT_EQ(plain, (Buffer{0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
}

TEST(SynthBuffers, SoftKneeIsTransparentBelowAndBoundedAbove) {
    // The lowest value the bound allows, so the first comparison holds for any valid output.
    float previous = -1.0f;
    for (float x = -4.0f; x <= 4.0f; x += 0.01f) {
        float y = SoftKnee(x, 0.6f);
        EXPECT_LE(std::abs(y), 1.0f);
        EXPECT_GE(y, previous) << "not monotonic at " << x;
        if (std::abs(x) <= 0.6f) {
            EXPECT_FLOAT_EQ(y, x);
        }
        previous = y;
    }
}

TEST(SynthBuffers, FadeEdgesZeroTheEnds) {
    Buffer b(1000, 0.8f);
    FadeEdges(b, 0.001, 0.002);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_EQ(b.back(), 0.0f);
    // At 44100 Hz the fades take about 44 and 88 of the 1000 samples, so the middle must be
    // untouched.
    EXPECT_FLOAT_EQ(b[500], 0.8f);
}

TEST(SynthNoise, SeededAndUniform) {
    Rng a(42), b(42), c(43);
    int same = 0;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        // Drawn once and kept: a second call in this loop would put a out of step with b.
        double x = a.Uniform();
        EXPECT_EQ(x, b.Uniform());
        same += x == c.Uniform();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_EQ(same, 0);
    // The mean of 10000 uniform draws strays by about 0.003, so 0.02 is generous, and fixed seeds
    // make the result repeatable.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// ---- WAV ------------------------------------------------------------------------------------

TEST(SynthWav, RoundTripsAndClampsSamples) {
    Buffer in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1e-5f};
    auto wav = DecodeWav(EncodeWav(in));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->channels, 1);
    // 1.7 and -3 are clamped to full scale. 1e-5 is less than one 16-bit step, about 3e-5, so it
    // may come back as zero.
    Buffer expected = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f};
    ASSERT_EQ(wav->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(wav->samples[i], expected[i], 1.0 / 32767) << i;
    }
}

TEST(SynthWav, ReaderSkipsUnknownChunksAndRejectsBrokenFiles) {
    Bytes good = EncodeWav({0.25f, -0.25f});
    // A LIST chunk (odd size, so padded) between fmt and data, as editors write them.
    Bytes withList(good.begin(), good.begin() + 36);
    for (char c : std::string("LIST")) {
        withList.push_back(static_cast<std::uint8_t>(c));
    }
    // A little-endian size of 3, three bytes of content and a pad byte that the size does not
    // count. A reader that skipped only 3 bytes would look for the next chunk one byte early.
    withList.insert(withList.end(), {3, 0, 0, 0, 'a', 'b', 'c', 0});
    withList.insert(withList.end(), good.begin() + 36, good.end());
    auto wav = DecodeWav(withList);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.size(), 2u);

    struct Case {
        std::string what;
        Bytes bytes;
    };
    // Drops the last 16-bit sample while the data chunk still announces both.
    Bytes truncated(good.begin(), good.end() - 2);
    Bytes floatFormat = good;
    // Byte 20 is the low byte of the format tag, where 1 means integer PCM and 3 means float.
    floatFormat[20] = 3;
    Bytes notWave = good;
    notWave[8] = 'X';
    for (const Case& c :
         {Case{"empty", {}}, Case{"truncated data", truncated}, Case{"float samples", floatFormat},
          Case{"not WAVE", notWave}, Case{"header only", Bytes(good.begin(), good.begin() + 12)}}) {
        EXPECT_FALSE(DecodeWav(c.bytes)) << c.what;
    }
}

// ---- Pictures -------------------------------------------------------------------------------

std::uint32_t Be32(const Bytes& b, std::size_t at) {
    // The first byte is widened to unsigned before the shift, because a value of 128 or more moved
    // up 24 bits would not fit a signed int. Bytes 0, 0, 1, 2 give 258.
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(SynthPictures, PngChunksAreWellFormed) {
    Image img(7, 3, Rgb{10, 20, 30});
    Bytes png = EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8),
              (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<std::string> tags;
    std::size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte tag, the data and a 4-byte checksum, so 12 bytes is the
    // smallest that can follow.
    while (at + 12 <= png.size()) {
        std::uint32_t length = Be32(png, at);
        tags.emplace_back(png.begin() + static_cast<long>(at) + 4,
                          png.begin() + static_cast<long>(at) + 8);
        if (tags.back() == "IHDR") {
            // The chunk's data begins 8 bytes in, with the width first and then the height.
            EXPECT_EQ(Be32(png, at + 8), 7u);
            EXPECT_EQ(Be32(png, at + 12), 3u);
        }
        at += 12 + length;
    }
    // A wrong length would make the walk stop short of the end or jump past it.
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(tags, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    Bytes ppm = EncodePpm(img);
    std::string head = "P6\n7 3\n255\n";
    // Three bytes a pixel after an 11-byte header: 11 + 63 = 74.
    EXPECT_EQ(ppm.size(), head.size() + 7 * 3 * 3);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<long>(head.size())), head);
}

TEST(SynthPictures, SpectrogramDrawsAToneAtItsFrequency) {
    // The picture's rows run from 20 kHz at the top to 40 Hz at the bottom on a log scale,
    // under a 90 + 8 pixel waveform and tick strip.
    for (double hz : {200.0, 1000.0, 5000.0}) {
        Image img = RenderSpectrogram(SineWave(hz, 1.5));
        constexpr int kTop = 98;
        const int rows = img.height - kTop;
        int brightest = kTop;
        int best = -1;
        // Looks for the brightest row in the middle column, well inside the tone. Starting from -1
        // lets even a black row be taken, and a tie keeps the upper row.
        for (int y = kTop; y < img.height; ++y) {
            Rgb p = img.At(img.width / 2, y);
            int level = p.r + p.g + p.b;
            if (level > best) {
                best = level;
                brightest = y;
            }
        }
        // The half takes the centre of the row. The fraction runs from nearly 1 at the top to
        // nearly 0 at the bottom.
        double fraction = 1.0 - (brightest - kTop + 0.5) / rows;
        // Undoes the log scale: 40 * 500^fraction. A 1000 Hz tone belongs at fraction 0.518, just
        // above the middle.
        double shown = 40.0 * std::pow(20000.0 / 40.0, fraction);
        EXPECT_NEAR(Cents(shown, hz), 0.0, 50.0) << hz;
    }
}

}  // namespace
}  // namespace bonbrio::synth
