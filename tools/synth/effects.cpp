// The effect clips. One style throughout: bright mallets (marimba, glockenspiel, FM bells),
// bubbles and soft noise, every pitched note in C major pentatonic (C D E G A), a small shared
// "candy room" reverb, and the same finishing chain.
#include <algorithm>
#include <cmath>

#include "synth/analysis.h"
#include "synth/catalog.h"
#include "synth/recipes.h"

namespace bonbrio::synth {

namespace {

// A small bright room: about 0.4 s to fade by 60 dB, so clips stay snappy.
constexpr double kRoomSize = 0.2;
constexpr double kRoomDamp = 0.3;
constexpr double kRoomScale = 0.55;
// The loudest 100 ms of every clip (150 ms or longer) reaches at least this.
constexpr double kQuietestDb = -15.0;

// Room, trim, level and edges: the same for every clip so they sit together.
Buffer Finish(Buffer b, float room) {
    if (room > 0.0f) {
        // The room hears the clip through a high-pass so its tail stays light, not boomy.
        b.resize(b.size() + Samples(0.4), 0.0f);
        Reverb reverb(kRoomSize, kRoomDamp, kRoomScale);
        Biquad send;
        send.HighPass(350.0, 0.7);
        for (float& x : b) {
            x += room * reverb.Process(send.Process(x));
        }
    }
    DcBlock(b);
    TrimTail(b, -46.0, 0.05);
    // A clip still ringing at the length limit is faded over its last 150 ms rather than cut.
    double fadeOut = 0.02;
    if (b.size() > Samples(kMaxEffectSeconds)) {
        b.resize(Samples(kMaxEffectSeconds));
        fadeOut = 0.15;
    }
    // Push the loudest transients into a soft knee so spiky clips (snaps, crinkles) are not
    // quieter than smooth ones at the same peak; very short clicks are left light.
    Buffer out;
    for (double drive = 1.5;; drive += 1.5) {
        out = b;
        NormalisePeak(out, drive);
        SoftLimit(out, 0.6f);
        FadeEdges(out, 0.0015, fadeOut);
        NormalisePeak(out, kEffectPeakDb);
        if (drive >= 9.0 || b.size() < Samples(0.15) || LoudestWindowDb(out) >= kQuietestDb) {
            return out;
        }
    }
}

// A short bubbly pop: the core of every blast.
Buffer Pop(double f0, double f1, double seconds, float amp) {
    Mix m;
    m.Add(0.0, Bubble(f0, f1, seconds, amp));
    m.Add(0.0, Bubble(f0 * 2.0, f1 * 2.0, seconds * 0.7, amp * 0.25f));
    return m.out;
}

// Glittering high pings, scattered at random over `spread` seconds.
Buffer Sparkle(int count, double spread, float amp, std::uint64_t seed) {
    static constexpr const char* kHigh[] = {"C7", "D7", "E7", "G7", "A7", "C8"};
    Rng rng(seed);
    Mix m;
    for (int i = 0; i < count; ++i) {
        double at = spread * rng.Uniform();
        double hz = Hz(kHigh[rng.Int(0, 6)]);
        float level = amp * static_cast<float>(rng.Range(0.5, 1.0));
        m.Add(at, Glock(hz, level, rng.Range(0.05, 0.12)));
    }
    return m.out;
}

// A vowel-ish voice: a saw through two formant band-passes gliding between vowels.
Buffer Voice(double f0, double f1, double seconds, const double (&formant1)[3],
             const double (&formant2)[3], float amp) {
    Buffer b(Samples(seconds), 0.0f);
    Osc osc;
    Osc lfo;
    Biquad bp1;
    Biquad bp2;
    Adsr env{0.03, 0.1, 0.85, 0.15};
    double hold = seconds - env.release;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double u = t / seconds;
        auto path = [u](const double(&f)[3]) {
            return u < 0.5 ? f[0] + (f[1] - f[0]) * u * 2.0
                           : f[1] + (f[2] - f[1]) * (u - 0.5) * 2.0;
        };
        if (i % 16 == 0) {
            bp1.BandPass(path(formant1), 5.0);
            bp2.BandPass(path(formant2), 7.0);
        }
        double vibrato = 0.35 * std::clamp((t - 0.1) / 0.15, 0.0, 1.0) * lfo.Sine(6.5);
        double hz = Glide(t, f0, f1, seconds * 0.45) * std::pow(2.0, vibrato / 12.0);
        float src = osc.Saw(hz);
        float v = bp1.Process(src) + 0.6f * bp2.Process(src);
        b[i] = amp * static_cast<float>(env.At(t, hold)) * v;
    }
    return b;
}

// ---- Blasts ---------------------------------------------------------------------------------

// A group of two, three or four cubes: more bubbles and a fuller chord as the group grows.
Buffer DestroyBlock(int size) {
    static constexpr const char* kNotes[] = {"C6", "E6", "G6", "C7"};
    Mix m;
    Rng rng(100 + static_cast<std::uint64_t>(size));
    for (int i = 0; i < size - 1; ++i) {
        double f0 = 420.0 * std::pow(1.25, i) * rng.Range(0.95, 1.05);
        m.Add(0.03 * i, Pop(f0, f0 * 3.2, 0.065, 0.9f - 0.15f * i));
    }
    for (int i = 0; i < size - 1; ++i) {
        m.Add(0.012 + 0.03 * i, Marimba(Hz(kNotes[i + (size == 4 ? 1 : 0)]), 0.55f, 0.07, 7 + i));
    }
    if (size == 4) {
        m.Add(0.09, Glock(Hz("C7"), 0.3f, 0.12));
    }
    return Finish(m.out, 0.12f);
}

Buffer DestroyBlock2() {
    return DestroyBlock(2);
}
Buffer DestroyBlock3() {
    return DestroyBlock(3);
}
Buffer DestroyBlock4() {
    return DestroyBlock(4);
}

// ---- Board ----------------------------------------------------------------------------------

Buffer ShakeBlock() {
    // "Nuh-uh": two low wooden knocks, the second lower, over a jelly wobble.
    Mix m;
    m.Add(0.0, Marimba(Hz("G3"), 0.7f, 0.06, 3));
    m.Add(0.12, Marimba(Hz("E3"), 0.6f, 0.07, 4));
    m.Add(0.0, Wobble(Wave::Triangle, Hz("A3"), 1.2, 15.0, 0.3, 0.3f, 0.1));
    return Finish(m.out, 0.08f);
}

Buffer SendReqToPlace() {
    // A rising whoosh that lands on a bright ping at the goal.
    Mix m;
    m.Add(0.0, NoiseSweep(700, 5000, 2.5, 0.3, 1.2f, Adsr{0.12, 0.05, 0.8, 0.12}, 5));
    m.Add(0.0, Sweep(Wave::Sine, 600, 1800, 0.28, 0.2f, 0.08, 1.0));
    m.Add(0.27, Glock(Hz("G6"), 0.6f, 0.1));
    return Finish(m.out, 0.15f);
}

Buffer ReqComplete() {
    // "Ding-ding!": two candy bells a fourth apart.
    Mix m;
    m.Add(0.0, Bell(Hz("G6"), 0.6f, 0.16, 3.5, 2.0));
    m.Add(0.0, Glock(Hz("G5"), 0.35f, 0.2));
    m.Add(0.1, Bell(Hz("C7"), 0.7f, 0.18, 3.5, 2.0));
    m.Add(0.1, Glock(Hz("C6"), 0.4f, 0.18));
    m.Add(0.1, Sparkle(4, 0.2, 0.12f, 9));
    return Finish(m.out, 0.2f);
}

Buffer Shuffle() {
    // Candies rattling round the board: woody ticks that speed up then settle, over a swish.
    Mix m;
    static constexpr const char* kTicks[] = {"C6", "D6", "E6", "G6", "A6", "C7"};
    Rng rng(27);
    double t = 0.0;
    for (int i = 0; i < 16; ++i) {
        double gap = 0.018 + 0.03 * std::abs(i - 8) / 8.0;
        m.Add(t, Marimba(Hz(kTicks[rng.Int(0, 6)]), static_cast<float>(rng.Range(0.25, 0.45)),
                         0.015, 40 + static_cast<std::uint64_t>(i)));
        t += gap * rng.Range(0.8, 1.2);
    }
    m.Add(0.0, NoiseSweep(1200, 3500, 1.0, t + 0.1, 0.25f, Adsr{0.15, 0.1, 0.7, 0.2}, 28));
    return Finish(m.out, 0.1f);
}

// ---- Boosters -------------------------------------------------------------------------------

Buffer CreateRocket() {
    // "Zip-zip-ping": two quick square blips up, a hiss of fuel, a perky fifth.
    Mix m;
    m.Add(0.0, Sweep(Wave::Square, 500, 1500, 0.07, 0.3f, 0.003, 0.2, 4000));
    m.Add(0.09, Sweep(Wave::Square, 700, 2100, 0.07, 0.3f, 0.003, 0.2, 4000));
    m.Add(0.0, NoiseSweep(2000, 6000, 2.5, 0.16, 0.3f, Adsr{0.02, 0.05, 0.6, 0.06}, 6));
    m.Add(0.18, Pluck(Hz("G6"), 0.6f, 0.35, 0.7, 61));
    m.Add(0.18, Marimba(Hz("C6"), 0.4f, 0.08, 62));
    return Finish(m.out, 0.15f);
}

Buffer CreateBomb() {
    // A soft drop down three marimba steps onto a round thump, a fuse fizzing on top.
    Mix m;
    m.Add(0.0, Marimba(Hz("G4"), 0.6f, 0.09, 71));
    m.Add(0.06, Marimba(Hz("E4"), 0.6f, 0.09, 72));
    m.Add(0.12, Marimba(Hz("C4"), 0.7f, 0.12, 73));
    m.Add(0.12, Thump(110, 55, 0.3, 0.7f));
    Buffer fuse = Crackle(0.32, 600, 4000, 0.35f, 74);
    Decay(fuse, 0.15);
    m.Add(0.16, fuse);
    return Finish(m.out, 0.12f);
}

Buffer CreateDestroyAType() {
    // The colour clearer appears: a fast rainbow run up the scale with a bell shimmer on top.
    static constexpr const char* kRun[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"};
    Mix m;
    for (int i = 0; i < 8; ++i) {
        m.Add(0.035 * i, Glock(Hz(kRun[i]), 0.45f, 0.12));
    }
    m.Add(0.28, Bell(Hz("G6"), 0.3f, 0.15, 3.5, 1.5));
    m.Add(0.28, Bell(Hz("E7"), 0.2f, 0.12, 3.5, 1.2));
    return Finish(m.out, 0.25f);
}

Buffer CreateRemainingMoveBooster() {
    // A quick "pling": a bubble up into a bright plucked A.
    Mix m;
    m.Add(0.0, Bubble(600, 1700, 0.05, 0.6f));
    m.Add(0.04, Pluck(Hz("A6"), 0.8f, 0.3, 0.8, 101));
    m.Add(0.04, Glock(Hz("E7"), 0.2f, 0.06));
    return Finish(m.out, 0.12f);
}

Buffer UseRocket() {
    // Zoom: a bright noise jet tearing upward with a square-wave swoop, trailing sparks.
    Mix m;
    m.Add(0.0, NoiseSweep(500, 7500, 1.3, 0.55, 1.2f, Adsr{0.015, 0.15, 0.55, 0.3}, 19));
    m.Add(0.0, Sweep(Wave::Square, 300, 2200, 0.4, 0.25f, 0.005, 0.2, 3000));
    Buffer sparks = Crackle(0.4, 150, 3500, 0.35f, 191);
    Decay(sparks, 0.15);
    m.Add(0.1, sparks);
    return Finish(m.out, 0.15f);
}

Buffer UseBomb() {
    // A big round boom with a puff of dust, then candy confetti sparkling down.
    Mix m;
    m.Add(0.0, Thump(130, 38, 0.7, 1.0f));
    m.Add(0.0, NoiseSweep(1800, 180, 0.6, 0.55, 1.4f, Adsr{0.003, 0.15, 0.35, 0.35}, 20));
    Buffer debris = Crackle(0.45, 220, 1500, 0.4f, 201);
    Decay(debris, 0.15);
    m.Add(0.02, debris);
    m.Add(0.12, Sparkle(7, 0.45, 0.12f, 202));
    return Finish(m.out, 0.18f);
}

Buffer UseDestroyAType() {
    // The colour clearer fires: three falling zaps, then a high shimmering chord.
    Mix m;
    for (int i = 0; i < 3; ++i) {
        float level = 0.55f - 0.12f * i;
        m.Add(0.14 * i, Sweep(Wave::Triangle, 3200, 420, 0.22, level, 0.003, 0.12, 6000));
        m.Add(0.14 * i, Sweep(Wave::Sine, 1600, 210, 0.22, level * 0.6f, 0.003, 0.1));
    }
    m.Add(0.42, Glock(Hz("C7"), 0.35f, 0.2));
    m.Add(0.44, Glock(Hz("E7"), 0.3f, 0.18));
    m.Add(0.46, Glock(Hz("G7"), 0.25f, 0.16));
    return Finish(m.out, 0.22f);
}

Buffer UseDodecahedron() {
    // Two colour clearers together: a long rising charge, a boom and a cascade of bells.
    Mix m;
    m.Add(0.0, Sweep(Wave::Saw, 110, 1100, 0.42, 0.25f, 0.25, 1.0, 2200));
    m.Add(0.0, NoiseSweep(300, 4000, 1.5, 0.42, 0.8f, Adsr{0.3, 0.05, 0.9, 0.1}, 22));
    m.Add(0.4, Thump(120, 40, 0.6, 1.0f));
    m.Add(0.4, NoiseSweep(2500, 300, 0.7, 0.4, 0.9f, Adsr{0.003, 0.1, 0.3, 0.3}, 221));
    static constexpr const char* kCascade[] = {"C6", "E6", "G6", "C7", "E7", "G7", "C8"};
    for (int i = 0; i < 7; ++i) {
        m.Add(0.42 + 0.045 * i, Glock(Hz(kCascade[i]), 0.3f, 0.11));
    }
    m.Add(0.72, Bell(Hz("C6"), 0.3f, 0.12, 3.5, 1.5));
    return Finish(m.out, 0.25f);
}

// ---- Stars and screens ----------------------------------------------------------------------

// A star landing: a soft tap, then a chime that climbs with each star.
Buffer PutStar(int star) {
    static constexpr const char* kRoots[] = {"C6", "E6", "G6"};
    static constexpr const char* kTops[] = {"G6", "C7", "E7"};
    Mix m;
    m.Add(0.0, Thump(320, 160, 0.08, 0.5f));
    m.Add(0.01, Glock(Hz(kRoots[star - 1]), 0.55f, 0.22));
    m.Add(0.01, Bell(Hz(kRoots[star - 1]), 0.3f, 0.2, 3.5, 1.5));
    m.Add(0.07, Glock(Hz(kTops[star - 1]), 0.45f, 0.2));
    if (star == 3) {
        m.Add(0.13, Glock(Hz("G7"), 0.35f, 0.18));
        m.Add(0.0, Bubble(500, 1600, 0.08, 0.3f));
    }
    m.Add(0.08, Sparkle(2 + 2 * star, 0.25, 0.1f, 300 + static_cast<std::uint64_t>(star)));
    return Finish(m.out, 0.22f);
}

Buffer PutStar1() {
    return PutStar(1);
}
Buffer PutStar2() {
    return PutStar(2);
}
Buffer PutStar3() {
    return PutStar(3);
}

Buffer ButtonClick() {
    // A tiny wooden tick with a bubble under it.
    Mix m;
    m.Add(0.0, Marimba(Hz("G6"), 0.7f, 0.018, 15));
    m.Add(0.0, Bubble(800, 1400, 0.03, 0.4f));
    return Finish(m.out, 0.0f);
}

Buffer SlideIn() {
    // Air swelling in from low to high.
    Mix m;
    m.Add(0.0, NoiseSweep(400, 3000, 1.4, 0.32, 1.0f, Adsr{0.2, 0.05, 0.9, 0.1}, 16));
    m.Add(0.0, Sweep(Wave::Sine, 320, 720, 0.3, 0.15f, 0.18, 1.0));
    return Finish(m.out, 0.08f);
}

Buffer SlideOut() {
    // The same air leaving: quick onset, falling away from high to low.
    Mix m;
    m.Add(0.0, NoiseSweep(2000, 250, 1.4, 0.3, 1.0f, Adsr{0.03, 0.12, 0.5, 0.14}, 17));
    m.Add(0.0, Sweep(Wave::Sine, 520, 220, 0.26, 0.15f, 0.02, 0.12));
    return Finish(m.out, 0.08f);
}

Buffer ClosePopup() {
    // "Bip-bup": two short plucks stepping down.
    Mix m;
    m.Add(0.0, Marimba(Hz("A5"), 0.7f, 0.035, 181));
    m.Add(0.065, Marimba(Hz("E5"), 0.7f, 0.045, 182));
    m.Add(0.065, Bubble(700, 420, 0.04, 0.25f));
    return Finish(m.out, 0.06f);
}

Buffer GameSuccessFireworks() {
    // Three rockets whistle up and burst in crackling sparks, each burst ringing one note of the
    // major chord; the last tops it with the high C.
    static constexpr const char* kChord[] = {"C6", "E6", "G6"};
    static constexpr double kBursts[] = {0.18, 0.44, 0.7};
    Mix m;
    for (int i = 0; i < 3; ++i) {
        double t = kBursts[i];
        auto seed = static_cast<std::uint64_t>(i);
        m.Add(t - 0.17, Sweep(Wave::Sine, 800 + 150 * i, 2400 + 300 * i, 0.17, 0.15f, 0.02, 1.0));
        m.Add(t, Thump(150, 45, 0.32, 0.8f));
        m.Add(t, NoiseSweep(2500, 400, 0.7, 0.32, 1.1f, Adsr{0.002, 0.08, 0.3, 0.22}, 20 + seed));
        Buffer sparks = Crackle(0.5, 130, 2500, 0.5f, 30 + seed);
        Decay(sparks, 0.16);
        m.Add(t + 0.03, sparks);
        m.Add(t, Glock(Hz(kChord[i]), 0.35f, 0.16));
    }
    m.Add(0.7, Glock(Hz("C7"), 0.3f, 0.14));
    return Finish(m.out, 0.2f);
}

// ---- Obstacles ------------------------------------------------------------------------------

Buffer BreakCage() {
    // Metal bars springing apart: two inharmonic clanks and a scrape of noise.
    Mix m;
    m.Add(0.0, Bell(520, 0.6f, 0.09, 1.41, 4.0));
    m.Add(0.0, Bell(780, 0.35f, 0.07, 2.32, 3.0));
    m.Add(0.0, NoiseSweep(5000, 3000, 2.0, 0.05, 0.6f, Adsr{0.001, 0.02, 0.3, 0.03}, 24));
    m.Add(0.09, Bell(610, 0.35f, 0.08, 1.41, 3.0));
    return Finish(m.out, 0.1f);
}

Buffer BreakMacaron() {
    // A crunchy bite: three crumbly grains over a soft low knock.
    Mix m;
    for (int i = 0; i < 3; ++i) {
        Buffer crunch =
            Crackle(0.06, 900, 1500, 0.9f - 0.2f * i, 250 + static_cast<std::uint64_t>(i));
        Decay(crunch, 0.025);
        m.Add(0.065 * i, crunch);
    }
    m.Add(0.0, Marimba(Hz("C5"), 0.45f, 0.05, 251));
    m.Add(0.13, Marimba(Hz("G4"), 0.35f, 0.06, 252));
    return Finish(m.out, 0.08f);
}

Buffer BreakCracker() {
    // A crisp snap and its smaller echo, with a dry woodblock underneath.
    Mix m;
    Buffer snap = Crackle(0.04, 2500, 2500, 1.0f, 26);
    Decay(snap, 0.012);
    m.Add(0.0, snap);
    Buffer small = Crackle(0.03, 2000, 3000, 0.6f, 261);
    Decay(small, 0.01);
    m.Add(0.06, small);
    m.Add(0.0, Marimba(Hz("A5"), 0.45f, 0.025, 262));
    m.Add(0.06, Marimba(Hz("D6"), 0.3f, 0.02, 263));
    return Finish(m.out, 0.06f);
}

Buffer WindMill() {
    // Blades whirring round: band-passed air pulsing at the blade rate, with a soft whistle.
    const double seconds = 0.7;
    Buffer b(Samples(seconds), 0.0f);
    Rng rng(28);
    Biquad bp;
    Osc blade;
    Osc whistle;
    Adsr env{0.08, 0.1, 0.9, 0.3};
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double turn = 0.5 + 0.5 * blade.Sine(16.0 - 6.0 * t);
        if (i % 16 == 0) {
            bp.BandPass(1100 + 500 * std::sin(kPi * t / seconds), 2.2);
        }
        float air = bp.Process(rng.Bipolar()) * static_cast<float>(0.3 + 0.7 * turn * turn);
        float tone = 0.04f * whistle.Sine(Hz("E6") * (1.0 + 0.01 * std::sin(2 * kPi * 5 * t)));
        b[i] = static_cast<float>(env.At(t, seconds - env.release)) * (air + tone);
    }
    return Finish(b, 0.1f);
}

Buffer CupcakeGirlSound() {
    // A cheerful little "ya-ay!" and a twinkle.
    static constexpr double kF1[] = {320, 820, 520};
    static constexpr double kF2[] = {2300, 1300, 1900};
    Mix m;
    m.Add(0.0, Voice(Hz("G5") * 0.5, Hz("C6") * 0.5, 0.42, kF1, kF2, 1.0f));
    m.Add(0.0, Voice(Hz("G5"), Hz("C6"), 0.42, kF1, kF2, 0.25f));
    m.Add(0.38, Glock(Hz("E7"), 0.2f, 0.12));
    return Finish(m.out, 0.15f);
}

Buffer BubblePop() {
    // The classic bubble: a quick upward chirp and a tiny wet click.
    Mix m;
    m.Add(0.0, Bubble(330, 1500, 0.07, 1.0f));
    m.Add(0.0, Bubble(660, 2600, 0.045, 0.2f));
    Buffer click = Crackle(0.012, 1500, 3000, 0.3f, 30);
    m.Add(0.062, click);
    return Finish(m.out, 0.08f);
}

Buffer WrappedCandyUnwrap() {
    // Cellophane crinkling open, then a little rising "ta-da" pluck pair.
    Buffer crinkle = Crackle(0.42, 380, 3000, 0.8f, 31);
    Adsr swell{0.1, 0.1, 0.8, 0.18};
    for (std::size_t i = 0; i < crinkle.size(); ++i) {
        crinkle[i] *= static_cast<float>(swell.At(Seconds(i), 0.24));
    }
    Mix m;
    m.Add(0.0, crinkle);
    m.Add(0.34, Pluck(Hz("E6"), 0.5f, 0.2, 0.75, 311));
    m.Add(0.41, Pluck(Hz("A6"), 0.5f, 0.25, 0.75, 312));
    return Finish(m.out, 0.1f);
}

Buffer WrappedCandyDestroy() {
    // A fat pop and a sparkly fifth.
    Mix m;
    m.Add(0.0, Thump(420, 200, 0.1, 0.6f));
    m.Add(0.0, Pop(600, 2000, 0.08, 0.8f));
    m.Add(0.03, Glock(Hz("G6"), 0.4f, 0.14));
    m.Add(0.03, Glock(Hz("C7"), 0.35f, 0.12));
    m.Add(0.04, Sparkle(4, 0.15, 0.1f, 32));
    return Finish(m.out, 0.15f);
}

Buffer CottonCandy() {
    // A soft fluffy "poof": muffled air that flutters like spun sugar, with a sugary twinkle.
    const double seconds = 0.42;
    Buffer puff(Samples(seconds), 0.0f);
    Rng rng(33);
    Biquad lp;
    lp.LowPass(900.0, 0.6);
    OnePole flutter;
    flutter.SetLowPass(30.0);
    Adsr env{0.05, 0.08, 0.7, 0.27};
    for (std::size_t i = 0; i < puff.size(); ++i) {
        float fluff = 0.4f + 3.0f * std::abs(flutter.LowPass(rng.Bipolar()));
        puff[i] = static_cast<float>(env.At(Seconds(i), seconds - env.release)) * fluff *
                  lp.Process(rng.Bipolar());
    }
    Mix m;
    m.Add(0.0, puff);
    m.Add(0.0, Bubble(260, 150, 0.12, 0.2f));
    m.Add(0.06, Glock(Hz("A6"), 0.12f, 0.1));
    m.Add(0.12, Glock(Hz("E7"), 0.08f, 0.08));
    return Finish(m.out, 0.15f);
}

// ---- Abilities ------------------------------------------------------------------------------

Buffer UseBubbleGum() {
    // Gum stretching (a rubbery upward bend), then a big bubble popping.
    Buffer stretch(Samples(0.4), 0.0f);
    Osc osc;
    Osc lfo;
    for (std::size_t i = 0; i < stretch.size(); ++i) {
        double t = Seconds(i);
        double hz = Glide(t, 180, 520, 0.4) * std::pow(2.0, 0.4 * lfo.Sine(9.0) / 12.0);
        double env = std::min(1.0, t / 0.05) * std::clamp((0.4 - t) / 0.03, 0.0, 1.0);
        stretch[i] = 0.45f * static_cast<float>(env) * osc.Triangle(hz);
    }
    Mix m;
    m.Add(0.0, stretch);
    m.Add(0.4, Pop(380, 1700, 0.09, 1.0f));
    Buffer splat = Crackle(0.05, 800, 2000, 0.4f, 23);
    Decay(splat, 0.015);
    m.Add(0.46, splat);
    return Finish(m.out, 0.12f);
}

Buffer UseCandyCane() {
    // A swing through the air, a crisp crack, then striped plucks tumbling down.
    Mix m;
    m.Add(0.0, NoiseSweep(500, 4500, 1.6, 0.25, 1.0f, Adsr{0.12, 0.05, 0.8, 0.08}, 34));
    Buffer crack = Crackle(0.03, 3000, 2000, 0.9f, 341);
    Decay(crack, 0.01);
    m.Add(0.25, crack);
    m.Add(0.25, Thump(900, 300, 0.06, 0.5f));
    static constexpr const char* kDown[] = {"A6", "G6", "E6", "D6", "C6"};
    for (int i = 0; i < 5; ++i) {
        m.Add(0.3 + 0.06 * i,
              Pluck(Hz(kDown[i]), 0.5f, 0.25, 0.7, 342 + static_cast<std::uint64_t>(i)));
    }
    return Finish(m.out, 0.15f);
}

Buffer UseGummyBear() {
    // A gummy bear bouncing: a springy "boing-oing-oing" on a soft low knock.
    Mix m;
    m.Add(0.0, Marimba(Hz("C4"), 0.5f, 0.08, 35));
    Buffer b(Samples(0.7), 0.0f);
    Osc osc;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double spring = 1.0 + 0.35 * std::exp(-t / 0.18) * std::sin(2 * kPi * 8.0 * t);
        double env = Perc(t, 0.005, 0.13) * std::clamp((0.7 - t) / 0.02, 0.0, 1.0);
        b[i] = 0.6f * static_cast<float>(env) * osc.Sine(Hz("G4") * spring);
    }
    m.Add(0.0, b);
    return Finish(m.out, 0.1f);
}

Buffer UseRainbowLollipop() {
    // A harp sweep up two octaves of the candy scale, every note doubled by a glockenspiel,
    // landing on a shimmering chord.
    static constexpr const char* kHarp[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6",
                                            "E6", "G6", "A6", "C7", "D7", "E7"};
    Mix m;
    for (int i = 0; i < 13; ++i) {
        double t = 0.045 * i;
        m.Add(t, Pluck(Hz(kHarp[i]), 0.45f, 0.5, 0.6, 360 + static_cast<std::uint64_t>(i)));
        if (i % 2 == 0) {
            m.Add(t, Glock(Hz(kHarp[i]) * 2.0, 0.15f, 0.1));
        }
    }
    m.Add(0.6, Bell(Hz("C6"), 0.35f, 0.14, 3.5, 1.5));
    m.Add(0.6, Bell(Hz("G6"), 0.3f, 0.13, 3.5, 1.5));
    m.Add(0.6, Glock(Hz("E7"), 0.3f, 0.14));
    m.Add(0.62, Sparkle(6, 0.3, 0.1f, 36));
    return Finish(m.out, 0.3f);
}

Buffer UseTopping() {
    // Sprinkles raining down: a shower of tiny high pings thinning out, with a soft shake.
    static constexpr const char* kHigh[] = {"C7", "D7", "E7", "G7", "A7", "C8"};
    Rng rng(37);
    Mix m;
    for (int i = 0; i < 20; ++i) {
        double at = 0.55 * std::pow(rng.Uniform(), 1.4);
        m.Add(at, Glock(Hz(kHigh[rng.Int(0, 6)]), static_cast<float>(rng.Range(0.15, 0.35)), 0.05));
    }
    for (int i = 0; i < 6; ++i) {
        m.Add(0.09 * i, Shaker(0.3f - 0.04f * i, 370 + static_cast<std::uint64_t>(i)));
    }
    return Finish(m.out, 0.15f);
}

}  // namespace

std::vector<SoundRecipe> EffectRecipes() {
    using K = SoundKind;
    return {
        {"gameSuccessFireworks", "gameSuccessFireworks.wav", K::Effect,
         "three whistling rockets burst in crackle, each ringing a note of the C chord",
         GameSuccessFireworks},
        {"destroyBlock2", "destroyBlock2.wav", K::Effect, "one bubble pop and a marimba C6",
         DestroyBlock2},
        {"destroyBlock3", "destroyBlock3.wav", K::Effect, "two pops and marimba C6-E6",
         DestroyBlock3},
        {"destroyBlock4", "destroyBlock4.wav", K::Effect,
         "three pops, marimba E6-G6-C7 and a glockenspiel C7", DestroyBlock4},
        {"shakeBlock", "shakeBlock.wav", K::Effect,
         "two low wooden knocks (G3, E3) over a jelly wobble", ShakeBlock},
        {"sendReqToPlace", "sendReqToPlace.wav", K::Effect,
         "rising whoosh landing on a glockenspiel G6", SendReqToPlace},
        {"createRocket", "createRocket.wav", K::Effect,
         "two quick square blips up, a hiss, a pluck G6 over marimba C6", CreateRocket},
        {"createBomb", "createBomb.wav", K::Effect,
         "marimba G4-E4-C4 onto a round thump, fuse fizzing", CreateBomb},
        {"createDestroyAType", "createDestroyAType.wav", K::Effect,
         "glockenspiel run up the scale (C6 to E7) with FM bells", CreateDestroyAType},
        {"reqComplete", "reqComplete.wav", K::Effect,
         "two candy bells G6 then C7 doubled an octave down", ReqComplete},
        {"createRemainingMoveBooster", "createRemainingMoveBooster.wav", K::Effect,
         "bubble up into a bright pluck A6", CreateRemainingMoveBooster},
        {"putStar1", "putStar1.wav", K::Effect, "soft tap and chime C6-G6", PutStar1},
        {"putStar2", "putStar2.wav", K::Effect, "soft tap and chime E6-C7", PutStar2},
        {"putStar3", "putStar3.wav", K::Effect, "tap, bubble and chime G6-E7-G7", PutStar3},
        {"buttonClick", "buttonClick.wav", K::Effect, "tiny marimba tick G6 over a bubble",
         ButtonClick},
        {"slideIn", "slideIn.wav", K::Effect, "air swelling upward, low to high", SlideIn},
        {"slideOut", "slideOut.wav", K::Effect, "air falling away, high to low", SlideOut},
        {"closePopup", "closePopup.wav", K::Effect, "two marimba plucks stepping down A5-E5",
         ClosePopup},
        {"useRocket", "useRocket.wav", K::Effect, "noise jet tearing upward, square swoop, sparks",
         UseRocket},
        {"useBomb", "useBomb.wav", K::Effect,
         "deep boom with a dust puff and falling confetti pings", UseBomb},
        {"useDestroyAType", "useDestroyAType.wav", K::Effect,
         "three falling zaps, then a high C-E-G shimmer", UseDestroyAType},
        {"useDodecahedron", "useDodecahedron.wav", K::Effect,
         "long rising charge, boom, cascade of bells up to C8", UseDodecahedron},
        {"useBubbleGum", "useBubbleGum.wav", K::Effect,
         "rubbery stretch bending up, then a big bubble pop", UseBubbleGum},
        {"breakCage", "breakCage.wav", K::Effect, "two inharmonic metal clanks and a scrape",
         BreakCage},
        {"breakMacaron", "breakMacaron.wav", K::Effect, "three crunchy grains over a soft knock",
         BreakMacaron},
        {"breakCracker", "breakCracker.wav", K::Effect, "crisp snap, its smaller echo, woodblock",
         BreakCracker},
        {"shuffle", "shuffle.wav", K::Effect, "wooden ticks rattling faster then settling, swish",
         Shuffle},
        {"windMill", "windMill.wav", K::Effect, "air pulsing at the blade rate, soft whistle",
         WindMill},
        {"cupcakeGirlSound", "cupcakeGirlSound.wav", K::Effect,
         "formant voice \"ya-ay\" gliding G up to C, a twinkle", CupcakeGirlSound},
        {"bubblePop", "bubblePop.wav", K::Effect, "upward bubble chirp and a tiny wet click",
         BubblePop},
        {"wrappedCandyUnwrap", "wrappedCandyUnwrap.wav", K::Effect,
         "cellophane crinkle, then plucks E6-A6", WrappedCandyUnwrap},
        {"wrappedCandyDestroy", "wrappedCandyDestroy.wav", K::Effect,
         "fat pop and a sparkly fifth G6-C7", WrappedCandyDestroy},
        {"cottonCandy", "cottonCandy.wav", K::Effect,
         "muffled fluttering puff of air, sugary A6-E7 twinkle", CottonCandy},
        {"useCandyCane", "useCandyCane.wav", K::Effect,
         "swing, crisp crack, plucks tumbling A6 down to C6", UseCandyCane},
        {"useGummyBear", "useGummyBear.wav", K::Effect, "springy boing-oing on G4, low knock",
         UseGummyBear},
        {"useRainbowLollipop", "useRainbowLollipop.wav", K::Effect,
         "harp sweep C5 to E7 with glockenspiel, bell chord", UseRainbowLollipop},
        {"useTopping", "useTopping.wav", K::Effect, "shower of tiny high pings thinning out",
         UseTopping},
    };
}

}  // namespace bonbrio::synth
