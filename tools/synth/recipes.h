// Shared pieces of the clip and loop recipes.
#pragma once

#include <string_view>

#include "synth/kit.h"

namespace bonbrio::synth {

// MIDI number of a note name such as "C4", "F#5" or "Bb3" (C4 = 60).
constexpr int Midi(std::string_view name) {
    constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int note = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++note;
        ++at;
    } else if (name[at] == 'b') {
        --note;
        ++at;
    }
    int octave = 0;
    for (; at < name.size(); ++at) {
        octave = octave * 10 + (name[at] - '0');
    }
    return 12 * (octave + 1) + note;
}

inline double Hz(std::string_view name) {
    return NoteHz(Midi(name));
}

// A growing mix: adding past the end lengthens it.
struct Mix {
    Buffer out;
    void Add(double at, const Buffer& b, float gain = 1.0f);
};

// Multiplies by an exponential decay (time constant tau, seconds).
void Decay(Buffer& b, double tau);

enum class Wave { Sine, Triangle, Square, Saw };

// A tone gliding from f0 to f1 over its length, percussive envelope, optional low-pass.
Buffer Sweep(Wave wave, double f0, double f1, double seconds, float amp, double attack, double tau,
             double cutoff = 0.0);

// A tone whose pitch wobbles like jelly: vibrato of `depth` semitones at `rate` Hz that dies
// away with the note.
Buffer Wobble(Wave wave, double hz, double depth, double rate, double seconds, float amp,
              double tau);

}  // namespace bonbrio::synth
