// Looking at sound without ears: levels, short-time spectra and a spectrogram picture.
#pragma once

#include <vector>

#include "synth/image.h"
#include "synth/kit.h"

namespace bonbrio::synth {

struct Levels {
    double seconds = 0;
    double peakDb = -240;
    double rmsDb = -240;
    double loudestDb = -240;  // RMS of the loudest 100 ms: how loud a short clip sounds
};

double LoudestWindowDb(const Buffer& b, double windowSeconds = 0.1);

Levels Measure(const Buffer& b);

// Average power below 250 Hz, from 250 Hz to 4 kHz, and above 4 kHz, in dB: the mix's balance.
struct Balance {
    double lowDb = -240;
    double midDb = -240;
    double highDb = -240;
};

Balance MeasureBalance(const Buffer& b);

// Short-time power spectra with a Hann window; frame f covers samples [f * hop, f * hop + size).
struct Spectra {
    int size = 0;
    int hop = 0;
    int frames = 0;
    int bins = 0;              // size / 2 + 1, bin k is at k * rate / size Hz
    std::vector<float> power;  // frames * bins
    float At(int frame, int bin) const { return power[std::size_t(frame) * bins + bin]; }
};

Spectra Analyse(const Buffer& b, int size = 1024, int hop = 256);

// Time-averaged power in `bands` log-spaced bands between lo and hi Hz, in dB.
std::vector<double> BandProfile(const Buffer& b, int bands, double lo, double hi);

// Waveform strip above a log-frequency spectrogram (40 Hz to 20 kHz, -96 to 0 dB),
// with a tick every 100 ms and guide lines at 100 Hz, 1 kHz and 10 kHz. The time axis spans at
// least `minSeconds`, so short clips drawn side by side share one scale.
Image RenderSpectrogram(const Buffer& b, int sampleRate = kSampleRate, double minSeconds = 1.5);

}  // namespace bonbrio::synth
