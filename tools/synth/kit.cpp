/*
 * Builds short sounds as buffers of float samples, then mixes and shapes them. An instrument
 * typically allocates a silent buffer, walks it one sample at a time, multiplies an oscillator or
 * noise by an envelope, and passes the result through a filter. Oscillators, filters and delay
 * lines carry state from one call to the next, so a voice needs its own set and must call them
 * once per sample, in order. Noise comes from a seeded generator, so the order of draws is part of
 * the sound. The buffer helpers work in place on finished sounds.
 */
#include "synth/kit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bonbrio::synth {

// Zero and negative times give no samples, which keeps a negative value from reaching the unsigned
// cast. Other times round to the nearest sample.
std::size_t Samples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double Seconds(std::size_t samples) {
    return static_cast<double>(samples) / kSampleRate;
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz. Fractions are fine and land
// between the keys.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// The cut-off keeps zero and negative gains away from the logarithm. It joins the curve without a
// jump, since a gain of 1e-12 is exactly -240 dB.
double GainToDb(double gain) {
    return gain <= 1e-12 ? -240.0 : 20.0 * std::log10(gain);
}

// ---- Rng ------------------------------------------------------------------------------------

std::uint64_t Rng::Next() {
    // The state only counts up by a fixed odd step and the scrambling works on a copy, so a seed
    // of zero is as usable as another.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but stays below 1, which Int relies on to leave out its upper bound.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

int Rng::Int(int lo, int hiExclusive) {
    // For Int(2, 5), a draw of 0.99 gives 2 + 2 = 4, the highest result. Equal bounds return lo.
    return lo + static_cast<int>(Uniform() * (hiExclusive - lo));
}

float Rng::Bipolar() {
    return static_cast<float>(Uniform() * 2.0 - 1.0);
}

// ---- Oscillators ----------------------------------------------------------------------------

namespace {

// Correction that rounds off a unit step at phase 0, spread over one sample either side.
double PolyBlep(double t, double dt) {
    // Just after the step the value climbs from -1 to 0, and just before it from 0 to 1. Added to
    // a jump from -1 to 1, it puts the sample on the step at 0. With dt at zero neither branch is
    // taken, so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Returns the phase from before the step, so the first sample sounds at the starting phase. Adding
// up steps, rather than multiplying time by hz, lets the pitch change between calls without a jump
// in the wave.
double Osc::Advance(double hz) {
    double p = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
}

float Osc::Sine(double hz) {
    return static_cast<float>(std::sin(2.0 * kPi * Advance(hz)));
}

float Osc::Triangle(double hz) {
    double p = Advance(hz);
    // Phase 0 gives -1, a quarter gives 0 and a half gives the peak of 1, so the wave starts at
    // its lowest point and not at zero.
    return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
}

float Osc::Pulse(double hz, double width) {
    // The cap of half a cycle keeps the two correction zones in PolyBlep from overlapping at very
    // high pitches.
    double dt = std::min(0.5, hz / kSampleRate);
    double p = Advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    // Shifts the phase so that the falling edge lands on 0, where PolyBlep expects its step: p =
    // 0.25 with width 0.25 gives q = 1, which wraps to 0. The correction is subtracted because
    // this edge goes down.
    double q = p + 1.0 - width;
    v -= PolyBlep(q - std::floor(q), dt);
    return static_cast<float>(v);
}

float Osc::Saw(double hz) {
    double dt = std::min(0.5, hz / kSampleRate);
    double p = Advance(hz);
    // The ramp drops from 1 to -1 at the wrap, so the correction is subtracted; at phase 0 the
    // output is -1 + 1 = 0.
    return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
}

// The index acts only on the reading, not on the stored phases, so it may change on each call
// without detuning the carrier. An index of 0 leaves a plain sine.
float Fm::Next(double hz, double ratio, double index) {
    // Phase modulation: the modulator bends the carrier's phase by up to `index` radians.
    double out = std::sin(2.0 * kPi * carrier_ + index * std::sin(2.0 * kPi * modulator_));
    carrier_ += hz / kSampleRate;
    carrier_ -= std::floor(carrier_);
    modulator_ += hz * ratio / kSampleRate;
    modulator_ -= std::floor(modulator_);
    return static_cast<float>(out);
}

// ---- Envelopes ------------------------------------------------------------------------------

double Adsr::At(double t, double hold) const {
    if (t < 0.0) {
        return 0.0;
    }
    // Level u seconds into a note that is still held. The decay curve is divided by its own end
    // value so that it meets the sustain level exactly: halfway through, k is about 0.92, so a
    // sustain of 0.5 gives about 0.54. A zero attack or decay skips its branch and its division.
    auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        double d = u - attack;
        if (d < decay) {
            double k = (1.0 - std::exp(-5.0 * d / decay)) / (1.0 - std::exp(-5.0));
            return 1.0 - (1.0 - sustain) * k;
        }
        return sustain;
    };
    if (t < hold) {
        return held(t);
    }
    double r = t - hold;
    if (r >= release) {
        return 0.0;
    }
    // The release starts from whatever level the note had reached, so letting go during the attack
    // or decay causes no jump. Squaring makes it fall fast at first: halfway through, a quarter of
    // that level is left.
    double x = 1.0 - r / release;
    return held(hold) * x * x;
}

double Perc(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    // One tau after the attack the level is about 0.37. The attack is a straight ramp, and an
    // attack of zero starts at full level.
    return std::exp(-(t - attack) / tau);
}

double Glide(double t, double f0, double f1, double time) {
    if (t >= time) {
        return f1;
    }
    // Moves by equal ratios in equal times, as pitch is heard: from 400 to 100 Hz, the midpoint is
    // 200 and not 250. Both frequencies must be above zero. The test above also keeps a time of
    // zero out of the division.
    return f0 * std::pow(f1 / f0, std::max(0.0, t) / time);
}

// ---- Filters --------------------------------------------------------------------------------

void OnePole::SetLowPass(double hz) {
    // The clamp keeps the coefficient between 0 and 1, so the state moves towards the input
    // without overshooting it.
    a_ = 1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, 0.49 * kSampleRate) / kSampleRate);
}

float OnePole::LowPass(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

float OnePole::HighPass(float x) {
    // Takes what the low-pass leaves behind and advances the same state, so calling both for one
    // sample would step the filter twice.
    return x - LowPass(x);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares Process a division per sample. The sample history is left alone,
    // so a filter can be retuned while it sounds, as NoiseSweep does.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {

struct Rbj {
    double cosw;
    double alpha;
};

Rbj MakeRbj(double hz, double q) {
    // The limits keep the centre below half the sample rate and alpha above zero, so a1 and a2
    // stay in the stable range for extreme arguments too.
    double w0 = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    return {std::cos(w0), std::sin(w0) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

void Biquad::LowPass(double hz, double q) {
    Rbj r = MakeRbj(hz, q);
    Set((1 - r.cosw) / 2, 1 - r.cosw, (1 - r.cosw) / 2, 1 + r.alpha, -2 * r.cosw, 1 - r.alpha);
}

void Biquad::HighPass(double hz, double q) {
    Rbj r = MakeRbj(hz, q);
    Set((1 + r.cosw) / 2, -(1 + r.cosw), (1 + r.cosw) / 2, 1 + r.alpha, -2 * r.cosw, 1 - r.alpha);
}

void Biquad::BandPass(double hz, double q) {
    Rbj r = MakeRbj(hz, q);
    // Scaled for a gain of 1 at the centre whatever q is, so a narrower band passes less noise but
    // does not boost the centre.
    Set(r.alpha, 0, -r.alpha, 1 + r.alpha, -2 * r.cosw, 1 - r.alpha);
}

float Biquad::Process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must move first; storing x in x1_ before this would lose the previous
    // input.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// ---- Reverb and echo ------------------------------------------------------------------------

Reverb::Reverb(double size, double damp, double scale)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 0.99))),
      damp_(static_cast<float>(std::clamp(damp, 0.0, 0.95))) {
    // Mutually prime delays (in samples at 44.1 kHz) keep the echoes from lining up.
    constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
    // At least one sample per line, because Process reads a line before it checks the position
    // against its length.
    auto scaled = [scale](std::size_t n) {
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(n * scale)));
    };
    for (std::size_t n : kCombs) {
        combs_.push_back(Comb{std::vector<float>(scaled(n), 0.0f)});
    }
    for (std::size_t n : kAllPasses) {
        allPasses_.push_back(AllPass{std::vector<float>(scaled(n), 0.0f)});
    }
}

// Eight combs run side by side and are summed, then four all-passes in a row smear the sum into a
// dense tail. The result is the reverb alone, so the caller adds the dry signal. Feedback tops out
// at 0.7 + 0.28 * 0.99 = 0.977, below 1, so the tail dies away.
float Reverb::Process(float x) {
    float in = x * 0.015f;
    float out = 0.0f;
    for (Comb& c : combs_) {
        float y = c.line[c.pos];
        // A low-pass inside the loop: a higher damp takes more treble on every trip, so the tail
        // darkens as it fades.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) {
            c.pos = 0;
        }
        out += y;
    }
    for (AllPass& a : allPasses_) {
        float y = a.line[a.pos];
        a.line[a.pos] = out + y * 0.5f;
        if (++a.pos == a.line.size()) {
            a.pos = 0;
        }
        out = y - out;
    }
    return out * 3.0f;
}

Echo::Echo(double seconds, double feedback, double damp)
    : line_(std::max<std::size_t>(1, Samples(seconds)), 0.0f),
      feedback_(static_cast<float>(feedback)) {
    // More damping means a lower cut-off: the 0.4 that AddEcho passes gives 12000 Hz, and the
    // clamp stops at 1000 Hz.
    tone_.SetLowPass(20000.0 * (1.0 - std::clamp(damp, 0.0, 0.95)));
}

float Echo::Process(float x) {
    // Reading before writing makes the delay the full length of the line. The filter sits only in
    // the feedback path, so the first repeat comes back unchanged and later ones grow duller.
    float y = line_[pos_];
    line_[pos_] = x + tone_.LowPass(y) * feedback_;
    if (++pos_ == line_.size()) {
        pos_ = 0;
    }
    return y;
}

// ---- Buffer helpers -------------------------------------------------------------------------

void MixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain) {
    // Whatever runs past the end of dst is dropped; the buffer does not grow.
    for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) {
        dst[at + i] += src[i] * gain;
    }
}

void MixWrapped(Buffer& dst, const Buffer& src, std::size_t at, float gain) {
    if (dst.empty()) {
        return;
    }
    std::size_t n = dst.size();
    // Tails that pass the end continue at the start, so a loop repeats without a gap. With 10
    // samples in dst, 4 samples placed at 8 land on 8, 9, 0 and 1.
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[(at + i) % n] += src[i] * gain;
    }
}

float Peak(const Buffer& b) {
    float p = 0.0f;
    for (float x : b) {
        p = std::max(p, std::abs(x));
    }
    return p;
}

double Rms(const Buffer& b) {
    if (b.empty()) {
        return 0.0;
    }
    double s = 0.0;
    for (float x : b) {
        s += static_cast<double>(x) * x;
    }
    return std::sqrt(s / static_cast<double>(b.size()));
}

void Scale(Buffer& b, float gain) {
    for (float& x : b) {
        x *= gain;
    }
}

void NormalisePeak(Buffer& b, double peakDb) {
    float p = Peak(b);
    // Silence stays as it is, since there is no peak to divide by. A peak of 0.25 aimed at -6 dB
    // is scaled by about 2.
    if (p > 0.0f) {
        Scale(b, static_cast<float>(DbToGain(peakDb) / p));
    }
}

void DcBlock(Buffer& b) {
    // About 30 Hz: below anything the clips mean to say.
    constexpr double kR = 0.9957;
    double x1 = 0.0;
    double y1 = 0.0;
    for (float& x : b) {
        // Takes the difference between neighbouring samples and lets it leak away, so a constant
        // offset halves about every 161 samples. The unfiltered input must be saved before x is
        // overwritten.
        double y = x - x1 + kR * y1;
        x1 = x;
        y1 = y;
        x = static_cast<float>(y);
    }
}

float SoftKnee(float x, float knee) {
    float a = std::abs(x);
    if (a <= knee) {
        return x;
    }
    // Beyond the knee the curve leaves with a slope of 1, so there is no corner, and flattens
    // towards 1. With a knee of 0.8, an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95. The
    // knee must be below 1.
    float room = 1.0f - knee;
    float y = knee + room * std::tanh((a - knee) / room);
    return x < 0.0f ? -y : y;
}

void SoftLimit(Buffer& b, float knee) {
    for (float& x : b) {
        x = SoftKnee(x, knee);
    }
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    std::size_t n = b.size();
    // At least one sample is faded even for a time of zero, so the first and last samples become
    // exactly 0. On a buffer shorter than both fades they overlap and multiply.
    std::size_t nIn = std::min(n, std::max<std::size_t>(1, Samples(inSeconds)));
    std::size_t nOut = std::min(n, std::max<std::size_t>(1, Samples(outSeconds)));
    for (std::size_t i = 0; i < nIn; ++i) {
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / nIn));
    }
    for (std::size_t j = 0; j < nOut; ++j) {
        b[n - 1 - j] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(j) / nOut));
    }
}

void TrimTail(Buffer& b, double floorDb, double minSeconds) {
    // The floor is relative to the peak, so quiet and loud versions of a sound are cut at the same
    // place. Five milliseconds are kept after the last sample above it, and a buffer already
    // shorter than the minimum is not padded.
    float threshold = static_cast<float>(Peak(b) * DbToGain(floorDb));
    std::size_t last = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (std::abs(b[i]) > threshold) {
            last = i;
        }
    }
    std::size_t keep = std::max(last + Samples(0.005), Samples(minSeconds));
    if (keep < b.size()) {
        b.resize(keep);
    }
}

void AddReverb(Buffer& b, double size, double damp, float wet, double tailSeconds, double scale) {
    // The buffer grows before processing so the tail has silence to ring into; what still sounds
    // after tailSeconds is cut off.
    b.resize(b.size() + Samples(tailSeconds), 0.0f);
    Reverb r(size, damp, scale);
    for (float& x : b) {
        x += wet * r.Process(x);
    }
}

void AddEcho(Buffer& b, double seconds, double feedback, float wet, double tailSeconds) {
    b.resize(b.size() + Samples(tailSeconds), 0.0f);
    Echo e(seconds, feedback, 0.4);
    for (float& x : b) {
        x += wet * e.Process(x);
    }
}

// ---- Instruments ----------------------------------------------------------------------------

namespace {

// Adds a decaying sine partial; skipped above the band edge so nothing aliases. A rotating
// phasor and a running decay keep this cheap, since the loops hold hundreds of notes.
void AddPartial(Buffer& b, double hz, float amp, double attack, double tau, double phase = 0.0) {
    if (hz >= 0.45 * kSampleRate) {
        return;
    }
    const double w = 2.0 * kPi * hz / kSampleRate;
    const double cw = std::cos(w);
    const double sw = std::sin(w);
    double re = std::cos(2.0 * kPi * phase);
    double im = std::sin(2.0 * kPi * phase);
    const std::size_t attackEnd = std::max<std::size_t>(1, Samples(attack));
    const double fall = std::exp(-1.0 / (tau * kSampleRate));
    double env = 1.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The decay is multiplied up only once the attack is over, so it starts from full level
        // there. The break also waits for that point, because the first attack samples are near
        // zero as well.
        double level = i < attackEnd ? static_cast<double>(i) / attackEnd : (env *= fall);
        if (level < 1e-5 && i >= attackEnd) {
            break;  // -100 dB: nothing left to hear
        }
        b[i] += amp * static_cast<float>(level * im);
        // Both new parts need the old re, so it is replaced last.
        double r = re * cw - im * sw;
        im = re * sw + im * cw;
        re = r;
    }
}

}  // namespace

Buffer Marimba(double hz, float amp, double tau, std::uint64_t seed) {
    // Six time constants take the main partial down by about 52 dB, and the extra 20 ms leaves
    // room for the attack. The upper partials have shorter time constants, so the tone starts
    // bright and ends close to a sine.
    Buffer b(Samples(tau * 6.0 + 0.02), 0.0f);
    AddPartial(b, hz, 1.0f, 0.0015, tau);
    AddPartial(b, hz * 3.93, 0.32f, 0.001, tau * 0.25);
    AddPartial(b, hz * 9.2, 0.1f, 0.0008, tau * 0.08);
    // The mallet: a few milliseconds of band-passed noise.
    Rng rng(seed);
    Biquad bp;
    // The strike follows the note, at 2200 Hz for a 440 Hz note, until the cap stops it at 9000
    // Hz.
    bp.BandPass(std::min(hz * 5.0, 9000.0), 1.2);
    for (std::size_t i = 0; i < Samples(0.006) && i < b.size(); ++i) {
        b[i] +=
            0.6f * static_cast<float>(Perc(Seconds(i), 0.0005, 0.0015)) * bp.Process(rng.Bipolar());
    }
    Scale(b, amp);
    return b;
}

Buffer Glock(double hz, float amp, double tau) {
    Buffer b(Samples(tau * 6.0 + 0.02), 0.0f);
    // The overtones are not whole multiples of the note, which gives the metallic ring, and the
    // higher they are the sooner they fade.
    AddPartial(b, hz, 1.0f, 0.0007, tau);
    AddPartial(b, hz * 2.76, 0.42f, 0.0005, tau * 0.45);
    AddPartial(b, hz * 5.40, 0.2f, 0.0005, tau * 0.22);
    AddPartial(b, hz * 8.93, 0.1f, 0.0005, tau * 0.12);
    Scale(b, amp);
    return b;
}

Buffer Bell(double hz, float amp, double tau, double ratio, double index) {
    Buffer b(Samples(tau * 6.0 + 0.02), 0.0f);
    Fm fm;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The modulation fades about three times as fast as the loudness, so a bright strike
        // mellows into a nearly pure tone.
        double idx = index * std::exp(-t / (tau * 0.35));
        b[i] = amp * static_cast<float>(Perc(t, 0.0008, tau)) * fm.Next(hz, ratio, idx);
    }
    return b;
}

Buffer Pluck(double hz, float amp, double seconds, double brightness, std::uint64_t seed) {
    Buffer b(Samples(seconds), 0.0f);
    // The loop's length is the period: a whole-sample delay line, the damping filter's half
    // sample and a first-order all-pass for the fraction, so high notes stay in tune.
    const double period = kSampleRate / hz;
    const double filterDelay = 0.5 * (1.0 - brightness);
    // Holding back 0.1 keeps the fraction between 0.1 and 1.1, away from zero, where the all-pass
    // would sit at the edge of stability. A period of 100.5 samples at brightness 0.5 gives a
    // filter delay of 0.25, a length of 100, a fraction of 0.25 and a coefficient of 0.6. The
    // minimum of two applies only to extremely high notes.
    const auto length =
        std::max<std::size_t>(2, static_cast<std::size_t>(std::floor(period - filterDelay - 0.1)));
    const double fraction = period - static_cast<double>(length) - filterDelay;
    const double allPass = (1.0 - fraction) / (1.0 + fraction);
    // The string starts bent at one fifth of its length, with a little noise for the pick: the
    // harmonics fall away as 1/n^2, so the fundamental carries the note.
    std::vector<float> line(length);
    Rng rng(seed);
    double mean = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(length);
        double shape = x < 0.2 ? x / 0.2 : (1.0 - x) / 0.8;
        line[i] = static_cast<float>(shape + 0.15 * brightness * rng.Bipolar());
        mean += line[i];
    }
    // An offset left in the line would circulate with the note and fade only as slowly as the loss
    // allows.
    for (float& x : line) {
        x -= static_cast<float>(mean / static_cast<double>(length));
    }
    // Loss per trip round the loop so the note falls by 60 dB over `seconds`.
    const double loss = std::pow(0.001, period / (seconds * kSampleRate));
    std::size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double cur = line[pos];
        b[i] = static_cast<float>(cur);
        // At brightness 1 the sample passes unchanged; at 0 it is averaged with its neighbour,
        // which wears the treble down on each trip. Prev keeps the undamped sample, so this
        // average does not feed on itself.
        double damped = brightness * cur + (1.0 - brightness) * 0.5 * (cur + prev);
        double tuned = allPass * damped + apIn - allPass * apOut;
        apIn = damped;
        apOut = tuned;
        line[pos] = static_cast<float>(tuned * loss);
        prev = cur;
        pos = (pos + 1) % length;
    }
    // The loop starts mid-wave; a mallet-like 1.5 ms attack keeps that from stepping.
    const std::size_t attack = Samples(0.0015);
    for (std::size_t i = 0; i < attack && i < b.size(); ++i) {
        b[i] *= static_cast<float>(i) / static_cast<float>(attack);
    }
    DcBlock(b);
    Scale(b, amp);
    return b;
}

Buffer Chip(double hz, float amp, double hold, Adsr env, double width, double vibratoDepth,
            double cutoff) {
    Buffer b(Samples(env.Length(hold)), 0.0f);
    Osc osc;
    Osc lfo;
    Biquad lp;
    lp.LowPass(cutoff, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // Vibrato fades in after the attack, as a singer's would.
        double depth = vibratoDepth * std::clamp((t - 0.12) / 0.2, 0.0, 1.0);
        // Depth is in semitones: nothing until 0.12 s, half at 0.22 s and all of it from 0.32 s. A
        // depth of 0.5 swings 440 Hz up to about 453 Hz.
        double f = hz * std::pow(2.0, depth * lfo.Sine(5.5) / 12.0);
        float v = osc.Pulse(f, width);
        b[i] = amp * static_cast<float>(env.At(t, hold)) * lp.Process(v);
    }
    DcBlock(b);
    return b;
}

Buffer Bubble(double f0, double f1, double seconds, float amp) {
    Buffer b(Samples(seconds), 0.0f);
    Osc o;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The decay alone would stop at about 0.036 of full level, so the last 10 ms are also
        // ramped down to avoid a click.
        double env = Perc(t, 0.002, seconds * 0.3) * std::min(1.0, (seconds - t) / 0.01);
        b[i] = amp * static_cast<float>(env) * o.Sine(Glide(t, f0, f1, seconds));
    }
    return b;
}

Buffer NoiseSweep(double f0, double f1, double q, double seconds, float amp, Adsr env,
                  std::uint64_t seed) {
    // The release is taken out of the requested time, so the sweep still ends at about seconds. If
    // the release is longer than that, the hold is zero.
    double hold = std::max(0.0, seconds - env.release);
    Buffer b(Samples(env.Length(hold)), 0.0f);
    Rng rng(seed);
    Biquad bp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // Retuning costs a sine and a cosine, so it is done every 16 samples. Index 0 counts,
        // which sets the filter before its first use.
        if (i % 16 == 0) {
            bp.BandPass(Glide(t, f0, f1, seconds), q);
        }
        b[i] = amp * static_cast<float>(env.At(t, hold)) * bp.Process(rng.Bipolar());
    }
    return b;
}

Buffer Crackle(double seconds, double density, double lowCut, float amp, std::uint64_t seed) {
    Buffer b(Samples(seconds), 0.0f);
    Rng rng(seed);
    // The chance of a click at each sample, which averages out to density clicks per second.
    double chance = density / kSampleRate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (rng.Uniform() >= chance) {
            continue;
        }
        float level = static_cast<float>(rng.Range(0.3, 1.0));
        double tau = rng.Range(0.0003, 0.0015);
        // Bursts are added to what is there, so close ones overlap, and those near the end are cut
        // at the buffer's edge. They draw from the same generator as the timing, so changing a
        // burst's length moves the later clicks.
        for (std::size_t k = 0; k < Samples(tau * 6.0) && i + k < b.size(); ++k) {
            b[i + k] += level * static_cast<float>(std::exp(-Seconds(k) / tau)) * rng.Bipolar();
        }
    }
    Biquad hp;
    hp.HighPass(lowCut, 0.7);
    for (float& x : b) {
        x = amp * hp.Process(x);
    }
    return b;
}

Buffer Thump(double f0, double f1, double seconds, float amp) {
    Buffer b(Samples(seconds), 0.0f);
    Osc o;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        double env = Perc(t, 0.001, seconds / 5.5) * std::min(1.0, (seconds - t) / 0.01);
        // The pitch settles on f1 after about a third of the time and holds there, leaving a
        // steady low tone under the decay.
        b[i] = amp * static_cast<float>(env) * o.Sine(Glide(t, f0, f1, seconds * 0.35));
    }
    return b;
}

Buffer Kick(float amp) {
    Buffer b = Thump(160.0, 48.0, 0.32, amp);
    // A 12 ms chirp at a quarter of the level marks the strike; the 320 ms body is longer, so none
    // of it is lost in the mix.
    Buffer click = Thump(1800.0, 600.0, 0.012, amp * 0.25f);
    MixInto(b, click, 0);
    return b;
}

Buffer Snare(float amp, std::uint64_t seed) {
    Buffer b(Samples(0.22), 0.0f);
    Rng rng(seed);
    Osc body;
    Biquad hp;
    hp.HighPass(1200.0, 0.7);
    Biquad lp;
    lp.LowPass(9000.0, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The tone dies almost twice as fast as the noise, so the hit starts with a pitch and ends
        // as a rattle.
        float tone =
            0.5f * static_cast<float>(Perc(t, 0.001, 0.03)) * body.Sine(Glide(t, 260, 180, 0.05));
        float noise = 0.6f * static_cast<float>(Perc(t, 0.001, 0.055)) *
                      lp.Process(hp.Process(rng.Bipolar()));
        b[i] = amp * (tone + noise) * static_cast<float>(std::min(1.0, (0.22 - t) / 0.01));
    }
    return b;
}

Buffer Hat(float amp, double seconds, std::uint64_t seed) {
    Buffer b(Samples(seconds), 0.0f);
    Rng rng(seed);
    Biquad hp;
    hp.HighPass(7500.0, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The decay scales with the length, so a longer hat rings longer and not just later into
        // silence. The 5 ms ramp removes the last 1 percent or so.
        double env = Perc(t, 0.0005, seconds * 0.22) * std::min(1.0, (seconds - t) / 0.005);
        b[i] = amp * static_cast<float>(env) * hp.Process(rng.Bipolar());
    }
    return b;
}

Buffer Shaker(float amp, std::uint64_t seed) {
    // The hold works out at 0.07 - 0.04 = 0.03 s, before attack and decay end at 0.042 s. The
    // release therefore starts from about 0.28, and the sustain of 0.25 is not reached.
    Adsr env{0.012, 0.03, 0.25, 0.04};
    return NoiseSweep(6500.0, 5500.0, 1.1, 0.07, amp, env, seed);
}

Buffer Pad(double hz, float amp, double hold, double attack, double release) {
    Adsr env{attack, 0.2, 0.85, release};
    Buffer b(Samples(env.Length(hold)), 0.0f);
    Osc a;
    Osc c(0.37);
    Osc sub(0.11);
    OnePole lp;
    lp.SetLowPass(1800.0);
    // Six cents up for one triangle and down for the other. At 440 Hz they sit near 441.5 and
    // 438.5 Hz and beat about three times a second, which makes the pad move.
    double up = std::pow(2.0, 6.0 / 1200.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        float v =
            0.45f * a.Triangle(hz * up) + 0.45f * c.Triangle(hz / up) + 0.25f * sub.Sine(hz * 0.5);
        b[i] = amp * static_cast<float>(env.At(t, hold)) * lp.LowPass(v);
    }
    return b;
}

Buffer Bass(double hz, float amp, double hold) {
    Adsr env{0.006, 0.25, 0.6, 0.07};
    Buffer b(Samples(env.Length(hold)), 0.0f);
    Osc tri;
    Osc sq;
    Biquad lp;
    lp.LowPass(1100.0, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The triangle carries the note and the quiet square adds odd harmonics, so the bass can
        // still be heard on small speakers; the low-pass then softens its edges.
        float v = 0.85f * tri.Triangle(hz) + 0.18f * sq.Pulse(hz, 0.5);
        b[i] = amp * static_cast<float>(env.At(t, hold)) * lp.Process(v);
    }
    DcBlock(b);
    return b;
}

}  // namespace bonbrio::synth
