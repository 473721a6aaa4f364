/*
 * Renders single voices and layers them on a timeline. Sweep and Wobble build a voice sample by
 * sample, as an oscillator value times a percussive envelope times a closing ramp, and Mix::Add
 * places finished buffers into one that grows to fit. Oscillators and filters are local to each
 * call, so voices share no state and can be rendered in any order.
 */
#include "synth/recipes.h"

#include <algorithm>
#include <cmath>

namespace bonbrio::synth {

void Mix::Add(double at, const Buffer& b, float gain) {
    std::size_t start = Samples(std::max(0.0, at));
    // Grow first, since MixInto drops samples past the end: 100 samples placed at 50 need a length
    // of 150.
    if (out.size() < start + b.size()) {
        out.resize(start + b.size(), 0.0f);
    }
    MixInto(out, b, start, gain);
}

// Multiplies onto the shape already there; after tau seconds the gain is about 0.37.
void Decay(Buffer& b, double tau) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] *= static_cast<float>(std::exp(-Seconds(i) / tau));
    }
}

namespace {

float Sample(Osc& osc, Wave wave, double hz) {
    switch (wave) {
        case Wave::Sine:
            return osc.Sine(hz);
        case Wave::Triangle:
            return osc.Triangle(hz);
        case Wave::Square:
            return osc.Pulse(hz, 0.5);
        case Wave::Saw:
            return osc.Saw(hz);
    }
    return 0.0f;
}

// Ends every voice with a short curved release so a note that is still sounding at its end
// dies away instead of stopping.
double EndRamp(double t, double seconds) {
    // Short voices ramp over their last third, so 0.09 s gets 0.03 s and not 0.05 s. Squaring puts
    // the ramp's midpoint at 0.25.
    double release = std::min(0.05, seconds / 3.0);
    double x = std::clamp((seconds - t) / release, 0.0, 1.0);
    return x * x;
}

}  // namespace

Buffer Sweep(Wave wave, double f0, double f1, double seconds, float amp, double attack, double tau,
             double cutoff) {
    Buffer b(Samples(seconds), 0.0f);
    Osc osc;
    Biquad lp;
    // With no cutoff the filter is bypassed in the loop, and 20000 merely fills in the setup.
    lp.LowPass(cutoff > 0.0 ? cutoff : 20000.0, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        float v = Sample(osc, wave, Glide(t, f0, f1, seconds));
        if (cutoff > 0.0) {
            v = lp.Process(v);
        }
        b[i] = amp * static_cast<float>(Perc(t, attack, tau) * EndRamp(t, seconds)) * v;
    }
    return b;
}

Buffer Wobble(Wave wave, double hz, double depth, double rate, double seconds, float amp,
              double tau) {
    Buffer b(Samples(seconds), 0.0f);
    Osc osc;
    Osc lfo;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // The bend is in semitones and fades more slowly than the level, with 1.5 times its time
        // constant.
        double bend = depth * std::exp(-t / (tau * 1.5)) * lfo.Sine(rate);
        float v = Sample(osc, wave, hz * std::pow(2.0, bend / 12.0));
        b[i] = amp * static_cast<float>(Perc(t, 0.004, tau) * EndRamp(t, seconds)) * v;
    }
    return b;
}

}  // namespace bonbrio::synth
