// The three music loops. Same instruments as the effects (marimba, glockenspiel, soft chip
// lead, triangle bass, pads), so the game sounds of one piece.
//
// Seamless by construction: every note is mixed into a buffer exactly one loop long and its tail
// wraps round to the start, as it would when the loop plays again; the shared reverb and echo run
// over the loop twice and only the second pass is kept, so their state at the end flows into the
// start. The loop point sits on a bar line and the only processing after that is memoryless.
#include <cmath>
#include <string_view>

#include "synth/catalog.h"
#include "synth/recipes.h"

namespace bonbrio::synth {

namespace {

struct Chord {
    int root;   // MIDI, the chord's root in the bass octave
    int third;  // semitones above the root
    int fifth;
};

constexpr Chord Major(std::string_view root) {
    return {Midi(root), 4, 7};
}
constexpr Chord Minor(std::string_view root) {
    return {Midi(root), 3, 7};
}

struct Note {
    double beat;  // from the start of the bar
    double beats;
    std::string_view name;
};

class Loop {
  public:
    Loop(int bpm, int bars, int beatsPerBar = 4)
        : samplesPerBeat_(static_cast<std::size_t>(kSampleRate * 60 / bpm)),
          beatsPerBar_(beatsPerBar),
          dry_(samplesPerBeat_ * static_cast<std::size_t>(bars * beatsPerBar), 0.0f),
          reverbSend_(dry_.size(), 0.0f),
          echoSend_(dry_.size(), 0.0f) {}

    double BeatSeconds() const { return Seconds(samplesPerBeat_); }
    double BarBeats() const { return beatsPerBar_; }

    // Places a note `beat` beats into the loop; `reverb` and `echo` are the send levels.
    void Add(double beat, const Buffer& note, float gain, float reverb = 0.0f, float echo = 0.0f) {
        auto at =
            static_cast<std::size_t>(std::lround(beat * static_cast<double>(samplesPerBeat_)));
        MixWrapped(dry_, note, at, gain);
        if (reverb > 0.0f) {
            MixWrapped(reverbSend_, note, at, gain * reverb);
        }
        if (echo > 0.0f) {
            MixWrapped(echoSend_, note, at, gain * echo);
        }
    }

    Buffer Master(double roomSize, double roomDamp, double echoBeats, double echoFeedback) const {
        Buffer out = dry_;
        Reverb reverb(roomSize, roomDamp);
        Echo echo(echoBeats * BeatSeconds(), echoFeedback, 0.5);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < out.size(); ++i) {
                float wet = reverb.Process(reverbSend_[i]) + echo.Process(echoSend_[i]);
                if (pass == 1) {
                    out[i] += wet;
                }
            }
        }
        NormalisePeak(out, 0.0);
        SoftLimit(out, 0.7f);
        NormalisePeak(out, kMusicPeakDb);
        return out;
    }

  private:
    std::size_t samplesPerBeat_;
    int beatsPerBar_;
    Buffer dry_;
    Buffer reverbSend_;
    Buffer echoSend_;
};

// The chord's notes from `low` up: root, third, fifth, then again an octave higher.
int ChordTone(const Chord& c, int index, int octaveShift) {
    static constexpr int kSteps = 3;
    int octave = index / kSteps;
    int step = index % kSteps;
    int offset = step == 0 ? 0 : step == 1 ? c.third : c.fifth;
    return c.root + offset + 12 * (octave + octaveShift);
}

// ---- Map: relaxed, 100 bpm, eight bars ------------------------------------------------------

Buffer MapLoop() {
    const Chord chords[] = {Major("C3"), Minor("A2"), Major("F2"), Major("G2"),
                            Minor("E3"), Minor("A2"), Major("F2"), Major("G2")};
    const Note melody[8][4] = {
        {{0, 1, "E5"}, {1, 1, "G5"}, {2, 2, "C6"}, {4, 0, ""}},
        {{0, 1, "A5"}, {1, 1, "G5"}, {2, 2, "E5"}, {4, 0, ""}},
        {{0, 1, "F5"}, {1, 1, "A5"}, {2, 1, "C6"}, {3, 1, "A5"}},
        {{0, 3, "G5"}, {3, 1, "D5"}, {4, 0, ""}, {4, 0, ""}},
        {{0, 1, "E5"}, {1, 1, "G5"}, {2, 2, "B5"}, {4, 0, ""}},
        {{0, 1, "C6"}, {1, 0.5, "B5"}, {1.5, 0.5, "A5"}, {2, 2, "E5"}},
        {{0, 1, "A5"}, {1, 1, "C6"}, {2, 1, "F6"}, {3, 1, "E6"}},
        {{0, 2, "D6"}, {2, 1, "B5"}, {3, 1, "G5"}, {4, 0, ""}},
    };
    Loop loop(100, 8);
    Rng rng(500);
    const double beat = loop.BeatSeconds();
    static constexpr int kArpeggio[] = {3, 5, 6, 7, 8, 7, 6, 5};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        double b0 = bar * loop.BarBeats();
        // Marimba broken chord in eighths, up and back down.
        for (int i = 0; i < 8; ++i) {
            float accent = i == 0 ? 1.0f : i == 4 ? 0.85f : 0.65f;
            float level = accent * static_cast<float>(rng.Range(0.9, 1.0));
            int midi = ChordTone(c, kArpeggio[i], 0);
            loop.Add(b0 + 0.5 * i, Marimba(NoteHz(midi), 0.32f, 0.22, rng.Next()), level, 0.25f);
        }
        // Glockenspiel tune.
        for (const Note& n : melody[bar]) {
            if (n.name.empty()) {
                continue;
            }
            loop.Add(b0 + n.beat, Glock(Hz(n.name), 0.3f, 0.35 + 0.1 * n.beats), 1.0f, 0.5f);
        }
        // Warm bass on one and three, a pad holding the chord.
        loop.Add(b0, Bass(NoteHz(c.root - 12 + 12 * (c.root < Midi("E3"))), 0.2f, 1.6 * beat),
                 1.0f);
        loop.Add(b0 + 2, Bass(NoteHz(c.root - 5 + 12 * (c.root < Midi("E3"))), 0.16f, 1.6 * beat),
                 1.0f);
        for (int k = 0; k < 3; ++k) {
            loop.Add(b0, Pad(NoteHz(ChordTone(c, k, 1)), 0.07f, 3.7 * beat, 0.4, 0.8), 1.0f, 0.6f);
        }
        // A soft shaker on the off-beats.
        for (int i = 0; i < 4; ++i) {
            loop.Add(b0 + i + 0.5, Shaker(0.09f, rng.Next()), 1.0f);
        }
    }
    return loop.Master(0.55, 0.4, 0.75, 0.0);
}

// ---- Game play: upbeat, 126 bpm, eight bars -------------------------------------------------

Buffer GamePlayLoop() {
    const Chord chords[] = {Major("C3"), Major("G2"), Minor("A2"), Major("F2"),
                            Major("C3"), Major("G2"), Major("F2"), Major("G2")};
    const Note melody[8][7] = {
        {{0, .5, "E5"},
         {.5, .5, "G5"},
         {1, 1, "C6"},
         {2, .5, "B5"},
         {2.5, .5, "C6"},
         {3, 1, "D6"},
         {4, 0, ""}},
        {{0, 1.5, "B5"},
         {1.5, .5, "G5"},
         {2, 1, "D5"},
         {3, .5, "G5"},
         {4, 0, ""},
         {4, 0, ""},
         {4, 0, ""}},
        {{0, .5, "C6"},
         {.5, .5, "B5"},
         {1, 1, "A5"},
         {2, .5, "E5"},
         {2.5, .5, "A5"},
         {3, 1, "C6"},
         {4, 0, ""}},
        {{0, 1.5, "A5"},
         {1.5, .5, "G5"},
         {2, 1, "F5"},
         {4, 0, ""},
         {4, 0, ""},
         {4, 0, ""},
         {4, 0, ""}},
        {{0, .5, "E5"},
         {.5, .5, "G5"},
         {1, 1, "C6"},
         {2, .5, "E6"},
         {2.5, .5, "D6"},
         {3, 1, "C6"},
         {4, 0, ""}},
        {{0, 1.5, "D6"},
         {1.5, .5, "B5"},
         {2, 1, "G5"},
         {3, .5, "B5"},
         {3.5, .5, "D6"},
         {4, 0, ""},
         {4, 0, ""}},
        {{0, .5, "C6"},
         {.5, .5, "A5"},
         {1, .5, "F5"},
         {1.5, .5, "A5"},
         {2, 1, "C6"},
         {3, 1, "A5"},
         {4, 0, ""}},
        {{0, 1, "B5"},
         {1, 1, "D6"},
         {2, 1.5, "G5"},
         {4, 0, ""},
         {4, 0, ""},
         {4, 0, ""},
         {4, 0, ""}},
    };
    Loop loop(126, 8);
    Rng rng(600);
    const double beat = loop.BeatSeconds();
    const Adsr lead{0.006, 0.12, 0.55, 0.06};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        double b0 = bar * loop.BarBeats();
        // Drums: four on the floor, snare on two and four, eighth hats, a fill into the top.
        for (int i = 0; i < 4; ++i) {
            loop.Add(b0 + i, Kick(0.42f), 1.0f);
        }
        loop.Add(b0 + 1, Snare(0.45f, rng.Next()), 1.0f, 0.2f);
        loop.Add(b0 + 3, Snare(0.45f, rng.Next()), 1.0f, 0.2f);
        for (int i = 0; i < 8; ++i) {
            float level = i % 2 ? 0.2f : 0.11f;
            loop.Add(b0 + 0.5 * i, Hat(level, i % 2 ? 0.09 : 0.05, rng.Next()), 1.0f);
        }
        if (bar == 7) {
            for (int i = 0; i < 3; ++i) {
                loop.Add(b0 + 3.25 + 0.25 * i, Snare(0.2f + 0.08f * i, rng.Next()), 1.0f, 0.2f);
            }
        }
        // Bouncing octave bass in eighths.
        for (int i = 0; i < 8; ++i) {
            int midi = c.root - 12 + 12 * (c.root < Midi("E3")) + (i % 2 ? 12 : 0);
            loop.Add(b0 + 0.5 * i, Bass(NoteHz(midi), i % 2 ? 0.14f : 0.2f, 0.38 * beat), 1.0f);
        }
        // Marimba chord stabs on the off-beats.
        for (int i = 0; i < 4; ++i) {
            for (int k = 3; k < 6; ++k) {
                loop.Add(b0 + i + 0.5, Marimba(NoteHz(ChordTone(c, k, 0)), 0.16f, 0.1, rng.Next()),
                         1.0f, 0.2f);
            }
        }
        // Chip lead with a glockenspiel an octave up for sparkle, and a dotted-eighth echo.
        for (const Note& n : melody[bar]) {
            if (n.name.empty()) {
                continue;
            }
            double hz = Hz(n.name);
            loop.Add(b0 + n.beat, Chip(hz, 0.3f, n.beats * beat * 0.9, lead, 0.25, 0.18, 3800),
                     1.0f, 0.25f, 0.3f);
            loop.Add(b0 + n.beat, Glock(hz * 2.0, 0.08f, 0.2), 1.0f, 0.3f);
        }
    }
    return loop.Master(0.4, 0.45, 0.75, 0.3);
}

// ---- Game fail: sad and slow, 75 bpm, four bars ---------------------------------------------

Buffer GameFailLoop() {
    const Chord chords[] = {Minor("A2"), Major("F2"), Minor("D3"), Major("E2")};
    const Note melody[4][4] = {
        {{0, 1.5, "E5"}, {1.5, .5, "D5"}, {2, 1, "C5"}, {3, 1, "B4"}},
        {{0, 1.5, "A4"}, {1.5, .5, "C5"}, {2, 1, "A4"}, {3, 1, "G4"}},
        {{0, 1.5, "D5"}, {1.5, .5, "C5"}, {2, 1, "A4"}, {3, 1, "F4"}},
        {{0, 2, "G#4"}, {2, 1, "B4"}, {3, 1, "D5"}, {4, 0, ""}},
    };
    Loop loop(75, 4);
    Rng rng(700);
    const double beat = loop.BeatSeconds();
    static constexpr int kBroken[] = {3, 5, 7, 5};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        double b0 = bar * loop.BarBeats();
        for (int i = 0; i < 4; ++i) {
            float level = (i == 0 ? 1.0f : 0.7f) * static_cast<float>(rng.Range(0.9, 1.0));
            loop.Add(b0 + i, Marimba(NoteHz(ChordTone(c, kBroken[i], 0)), 0.25f, 0.3, rng.Next()),
                     level, 0.4f);
        }
        for (const Note& n : melody[bar]) {
            if (n.name.empty()) {
                continue;
            }
            loop.Add(b0 + n.beat, Glock(Hz(n.name), 0.28f, 0.5 + 0.15 * n.beats), 1.0f, 0.6f);
        }
        int bass = c.root - 12 + 12 * (c.root < Midi("E3"));
        loop.Add(b0, Bass(NoteHz(bass), 0.18f, 3.6 * beat), 1.0f, 0.2f);
        for (int k = 0; k < 3; ++k) {
            loop.Add(b0, Pad(NoteHz(ChordTone(c, k, 1)), 0.09f, 3.5 * beat, 0.7, 1.4), 1.0f, 0.7f);
        }
    }
    return loop.Master(0.7, 0.5, 0.75, 0.0);
}

}  // namespace

std::vector<SoundRecipe> MusicRecipes() {
    using K = SoundKind;
    return {
        {"mapClip", "music_map.wav", K::Music,
         "relaxed, 100 bpm, 8 bars C-Am-F-G-Em-Am-F-G: marimba arpeggios, glockenspiel tune, "
         "triangle bass, pad, shaker",
         MapLoop},
        {"gamePlayClip", "music_gameplay.wav", K::Music,
         "upbeat, 126 bpm, 8 bars C-G-Am-F-C-G-F-G: chip lead with echo, marimba off-beat stabs, "
         "octave bass, kick-snare-hat, fill into the top",
         GamePlayLoop},
        {"gameFailClip", "music_gamefail.wav", K::Music,
         "sad, 75 bpm, 4 bars Am-F-Dm-E: falling glockenspiel tune, slow marimba, pad, bass",
         GameFailLoop},
    };
}

}  // namespace bonbrio::synth
