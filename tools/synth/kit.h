// A small synthesis kit: oscillators, envelopes, filters, effects and the candy instruments
// every clip and loop is made of. Everything is deterministic: noise comes from seeded generators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bonbrio::synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono samples, full scale is [-1, 1].
using Buffer = std::vector<float>;

std::size_t Samples(double seconds);
double Seconds(std::size_t samples);

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);

// A small, fast generator (splitmix64) so noise is the same on every run and platform.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    int Int(int lo, int hiExclusive);    // [lo, hi)
    float Bipolar();                     // [-1, 1)

  private:
    std::uint64_t state_;
};

// Phase-accumulating oscillator; the frequency may change every sample (sweeps, vibrato).
class Osc {
  public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float Sine(double hz);
    float Triangle(double hz);
    // Band-limited (polyBLEP) pulse; width 0.5 is a square.
    float Pulse(double hz, double width = 0.5);
    // Band-limited (polyBLEP) saw.
    float Saw(double hz);
    double Phase() const { return phase_; }

  private:
    double Advance(double hz);
    double phase_;
};

// Two-operator FM: a sine carrier whose phase is modulated by a sine at ratio * hz.
class Fm {
  public:
    float Next(double hz, double ratio, double index);

  private:
    double carrier_ = 0.0;
    double modulator_ = 0.0;
};

// Attack-decay-sustain-release envelope with linear attack and exponential-shaped segments.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    // Level at time t for a note held for `hold` seconds (release starts at hold).
    double At(double t, double hold) const;
    double Length(double hold) const { return hold + release; }
};

// Percussive envelope: short linear attack, then exponential decay with time constant tau.
double Perc(double t, double attack, double tau);

// Exponential glide from f0 to f1 over `time` seconds, then held at f1.
double Glide(double t, double f0, double f1, double time);

// One-pole low-pass / high-pass (6 dB per octave).
class OnePole {
  public:
    void SetLowPass(double hz);
    float LowPass(float x);
    float HighPass(float x);  // x minus its low-passed self

  private:
    double a_ = 1.0;
    double y_ = 0.0;
};

// RBJ biquad; coefficients may be changed every sample for sweeps.
class Biquad {
  public:
    void LowPass(double hz, double q);
    void HighPass(double hz, double q);
    void BandPass(double hz, double q);  // 0 dB peak gain
    float Process(float x);

  private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small Schroeder/Freeverb-style room: parallel damped combs into series all-passes.
class Reverb {
  public:
    // size in [0, 1) sets the comb feedback, damp in [0, 1) darkens the tail; scale shrinks
    // (below 1) or grows the room's delays.
    Reverb(double size, double damp, double scale = 1.0);
    float Process(float x);  // wet signal only

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damp_;
};

// Feedback echo with a damped repeat.
class Echo {
  public:
    Echo(double seconds, double feedback, double damp);
    float Process(float x);  // wet signal only

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_;
    OnePole tone_;
};

// ---- Buffer helpers -------------------------------------------------------------------------

// Adds src into dst starting at sample `at`; samples past the end are dropped.
void MixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain = 1.0f);
// Adds src into a loop of dst.size() samples starting at `at`, wrapping the tail to the start.
void MixWrapped(Buffer& dst, const Buffer& src, std::size_t at, float gain = 1.0f);
float Peak(const Buffer& b);
double Rms(const Buffer& b);
void Scale(Buffer& b, float gain);
void NormalisePeak(Buffer& b, double peakDb);
void DcBlock(Buffer& b);
// Memoryless soft knee: linear below `knee`, smoothly saturating to 1.0 above it.
float SoftKnee(float x, float knee);
void SoftLimit(Buffer& b, float knee);
// Raised-cosine fades at both ends, so the first and last samples are exactly zero.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Drops the tail once the signal has stayed below `floorDb` (relative to the peak) to the end,
// keeping at least `minSeconds`.
void TrimTail(Buffer& b, double floorDb, double minSeconds);
// Adds `wet` of a reverb to the buffer, extending it so the tail can ring out.
void AddReverb(Buffer& b, double size, double damp, float wet, double tailSeconds,
               double scale = 1.0);
void AddEcho(Buffer& b, double seconds, double feedback, float wet, double tailSeconds);

// ---- Candy instruments: each returns one note, starting at sample 0 -----------------------

// Wooden bar: partials 1 : 3.9 : 9.2 with a soft mallet click; `tau` is the fundamental's decay.
Buffer Marimba(double hz, float amp, double tau, std::uint64_t seed = 1);
// Metal bar (glockenspiel / music box): inharmonic bar partials with a long shimmer.
Buffer Glock(double hz, float amp, double tau);
// FM bell; ratio 3.5 gives the candy "ting", 1.41 a metallic clank.
Buffer Bell(double hz, float amp, double tau, double ratio, double index);
// Karplus-Strong plucked string; brightness in (0, 1].
Buffer Pluck(double hz, float amp, double seconds, double brightness, std::uint64_t seed);
// Soft chiptune pulse with vibrato, filtered so its edges are not harsh.
Buffer Chip(double hz, float amp, double hold, Adsr env, double width, double vibratoDepth,
            double cutoff);
// Rising sine chirp: the sound of a bubble.
Buffer Bubble(double f0, double f1, double seconds, float amp);
// Band-passed noise burst, its centre gliding from f0 to f1.
Buffer NoiseSweep(double f0, double f1, double q, double seconds, float amp, Adsr env,
                  std::uint64_t seed);
// Sparse random clicks (crackle, crinkle, sparks): `density` clicks per second.
Buffer Crackle(double seconds, double density, double lowCut, float amp, std::uint64_t seed);
// Sine thump whose pitch drops quickly (kick drum, booms).
Buffer Thump(double f0, double f1, double seconds, float amp);
// Drum-kit voices for the loops.
Buffer Kick(float amp);
Buffer Snare(float amp, std::uint64_t seed);
Buffer Hat(float amp, double seconds, std::uint64_t seed);
Buffer Shaker(float amp, std::uint64_t seed);
// Soft sustained pad: two detuned triangles through a low-pass.
Buffer Pad(double hz, float amp, double hold, double attack, double release);
// Warm bass: triangle with a little square for definition.
Buffer Bass(double hz, float amp, double hold);

}  // namespace bonbrio::synth
