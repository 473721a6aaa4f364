/*
 * Turns a sample buffer into loudness figures, band levels and a picture. Loudness comes straight
 * from the samples, the rest from Hann-windowed FFTs. Analyse cuts the buffer into frames through
 * WindowPower, and MeasureBalance and BandProfile sum those frames into bands. RenderSpectrogram
 * calls WindowPower itself, once per pixel column, and colours the result with Heat. Nothing
 * outlives a call except a constant colour table.
 */
#include "synth/analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace bonbrio::synth {

namespace {

using Complex = std::complex<double>;

// In-place iterative radix-2 FFT; the size must be a power of two.
void Fft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    // j is i with its bits reversed, counted up by carrying from the top bit down: for n = 8 it
    // runs 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double angle = -2.0 * kPi / static_cast<double>(len);
        Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                Complex u = a[i + k];
                Complex v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Power spectrum of the window of `size` samples starting at `start` (zeros outside the buffer),
// scaled so a full-scale sine reads 1.0 (0 dB).
void WindowPower(const Buffer& b, long start, int size, std::vector<Complex>& work, float* out) {
    work.assign(static_cast<std::size_t>(size), Complex());
    for (int i = 0; i < size; ++i) {
        long at = start + i;
        if (at >= 0 && at < static_cast<long>(b.size())) {
            double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / size);
            work[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(at)] * w;
        }
    }
    Fft(work);
    // A full-scale sine peaks at size / 2 in the FFT and the Hann window halves that, so 4 / size
    // brings it to 1 before squaring.
    double norm = 4.0 / size;
    for (int k = 0; k <= size / 2; ++k) {
        out[k] = static_cast<float>(std::norm(work[static_cast<std::size_t>(k)] * norm));
    }
}

Rgb Heat(double level) {
    // Black, violet, red, orange, yellow, white: loud parts stand out at a glance.
    static const std::array<std::array<double, 3>, 6> kStops = {
        {{0, 0, 0}, {60, 10, 110}, {190, 30, 80}, {245, 120, 20}, {250, 220, 60}, {255, 255, 255}}};
    level = std::clamp(level, 0.0, 1.0) * (kStops.size() - 1);
    // The cap lets level 1.0 reach the last stop with f = 1 instead of reading past the table.
    // Level 0.5 becomes 2.5, halfway from red to orange: 217, 75, 50.
    auto i = std::min<std::size_t>(static_cast<std::size_t>(level), kStops.size() - 2);
    double f = level - static_cast<double>(i);
    auto mix = [&](int c) {
        return static_cast<std::uint8_t>(kStops[i][c] + (kStops[i + 1][c] - kStops[i][c]) * f);
    };
    return {mix(0), mix(1), mix(2)};
}

}  // namespace

double LoudestWindowDb(const Buffer& b, double windowSeconds) {
    // Both need at least one sample, or the loop would never advance and the mean would divide by
    // zero.
    const std::size_t window = std::max<std::size_t>(1, Samples(windowSeconds));
    const std::size_t hop = std::max<std::size_t>(1, window / 4);
    double best = 0.0;
    for (std::size_t from = 0; from < b.size(); from += hop) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + window && i < b.size(); ++i) {
            sum += static_cast<double>(b[i]) * b[i];
        }
        // Dividing by the whole window, even when part filled, makes very short clips read
        // quieter: a steady 50 ms tone in a 100 ms window loses 3 dB.
        best = std::max(best, sum / static_cast<double>(window));
        // Later windows would hold only a tail of these samples, so none could be louder.
        if (from + window >= b.size()) {
            break;
        }
    }
    return GainToDb(std::sqrt(best));
}

Levels Measure(const Buffer& b) {
    return {Seconds(b.size()), GainToDb(Peak(b)), GainToDb(Rms(b)), LoudestWindowDb(b)};
}

Balance MeasureBalance(const Buffer& b) {
    Spectra s = Analyse(b, 2048, 1024);
    double sum[3] = {0, 0, 0};
    for (int f = 0; f < s.frames; ++f) {
        for (int k = 1; k < s.bins; ++k) {
            double hz = static_cast<double>(k) * kSampleRate / s.size;
            sum[hz < 250.0 ? 0 : hz < 4000.0 ? 1 : 2] += s.At(f, k);
        }
    }
    // Bins are summed but frames averaged, so a longer clip does not read louder for its length;
    // 1e-14 holds silence at -140 dB instead of minus infinity.
    auto db = [&](double p) { return 10.0 * std::log10(p / s.frames + 1e-14); };
    return {db(sum[0]), db(sum[1]), db(sum[2])};
}

Spectra Analyse(const Buffer& b, int size, int hop) {
    Spectra s;
    s.size = size;
    s.hop = hop;
    s.bins = size / 2 + 1;
    // Rounds up so a trailing part hop gets a frame: 1000 samples at hop 256 give 4. An empty
    // buffer still gives one silent frame, so callers can divide by frames.
    s.frames = std::max(1, static_cast<int>((b.size() + static_cast<std::size_t>(hop) - 1) / hop));
    s.power.assign(std::size_t(s.frames) * s.bins, 0.0f);
    std::vector<Complex> work;
    for (int f = 0; f < s.frames; ++f) {
        // Frames are centred on f * hop, so the first half of frame 0 precedes the buffer and
        // reads as zeros.
        WindowPower(b, static_cast<long>(f) * hop - size / 2, size, work,
                    &s.power[std::size_t(f) * s.bins]);
    }
    return s;
}

std::vector<double> BandProfile(const Buffer& b, int bands, double lo, double hi) {
    Spectra s = Analyse(b, 2048, 512);
    std::vector<double> sum(static_cast<std::size_t>(bands), 0.0);
    for (int k = 1; k < s.bins; ++k) {
        double hz = static_cast<double>(k) * kSampleRate / s.size;
        if (hz < lo || hz >= hi) {
            continue;
        }
        // Equal ratios get equal bands: with lo 100, hi 10000 and 4 bands, 2000 Hz lies 0.65 of
        // the way up, which gives 2.6 and so band 2.
        auto band = static_cast<std::size_t>(std::log(hz / lo) / std::log(hi / lo) * bands);
        for (int f = 0; f < s.frames; ++f) {
            sum[band] += s.At(f, k);
        }
    }
    std::vector<double> db;
    for (double p : sum) {
        db.push_back(10.0 * std::log10(p / s.frames + 1e-12));
    }
    return db;
}

Image RenderSpectrogram(const Buffer& b, int sampleRate, double minSeconds) {
    constexpr int kWidth = 1200;
    constexpr int kWave = 90;
    constexpr int kTicks = 8;
    constexpr int kRows = 320;
    constexpr int kSize = 2048;
    constexpr double kLo = 40.0;
    constexpr double kHi = 20000.0;
    Image img(kWidth, kWave + kTicks + kRows, Rgb{12, 12, 16});
    // n is the span drawn, in samples; past the end of the sound it shows silence.
    const double n = std::max(static_cast<double>(b.size()), minSeconds * sampleRate);

    // Waveform: min and max per column, with the -3 dBFS lines.
    const int mid = kWave / 2;
    const double ref = DbToGain(-3.0);
    for (int x = 0; x < kWidth; ++x) {
        auto from = static_cast<std::size_t>(n * x / kWidth);
        // When there are fewer samples than columns, neighbouring columns share a sample instead
        // of covering an empty range.
        auto to = std::max(from + 1, static_cast<std::size_t>(n * (x + 1) / kWidth));
        float lo = 0, hi = 0;
        for (std::size_t i = from; i < to && i < b.size(); ++i) {
            lo = std::min(lo, b[i]);
            hi = std::max(hi, b[i]);
        }
        int top = mid - static_cast<int>(std::lround(hi * (mid - 1)));
        int bottom = mid - static_cast<int>(std::lround(lo * (mid - 1)));
        for (int y = std::max(0, top); y <= std::min(kWave - 1, bottom); ++y) {
            img.At(x, y) = Rgb{150, 200, 255};
        }
        img.At(x, mid - static_cast<int>(ref * (mid - 1))) = Rgb{120, 50, 50};
        img.At(x, mid + static_cast<int>(ref * (mid - 1))) = Rgb{120, 50, 50};
    }

    // Time ticks: short every 100 ms, full height every second.
    const double seconds = n / sampleRate;
    for (int tick = 0; tick * 0.1 <= seconds; ++tick) {
        // A tick at the very end maps to x = 1200, one past the last column, and the x < kWidth
        // test below drops it.
        int x = static_cast<int>(tick * 0.1 / seconds * kWidth);
        int h = tick % 10 == 0 ? kTicks : kTicks / 2;
        for (int y = 0; y < h && x < kWidth; ++y) {
            img.At(x, kWave + y) = Rgb{220, 220, 220};
        }
    }

    // Spectrogram: one window centred on each column, rows on a log-frequency scale.
    std::vector<Complex> work;
    std::vector<float> power(kSize / 2 + 1);
    const double binHz = static_cast<double>(sampleRate) / kSize;
    for (int x = 0; x < kWidth; ++x) {
        long centre = static_cast<long>(n * (x + 0.5) / kWidth);
        WindowPower(b, centre - kSize / 2, kSize, work, power.data());
        for (int row = 0; row < kRows; ++row) {
            double top = kLo * std::pow(kHi / kLo, 1.0 - static_cast<double>(row) / kRows);
            double bottom = kLo * std::pow(kHi / kLo, 1.0 - static_cast<double>(row + 1) / kRows);
            // Rows narrower than a bin (the low end) read between bins; wider rows take their
            // loudest bin, so a thin line at the top still shows.
            double k0 = bottom / binHz;
            double k1 = std::min(top / binHz, kSize / 2.0 - 1.0);
            float p = 0;
            // True when no whole bin lies inside the row. At 48 kHz the bottom row spans bins 1.71
            // to 1.74, so it mixes bins 1 and 2 at about 0.28 and 0.72.
            if (std::ceil(k0) > std::floor(k1)) {
                double centre = std::sqrt(k0 * k1);
                auto k = static_cast<std::size_t>(centre);
                double f = centre - static_cast<double>(k);
                p = static_cast<float>(power[k] * (1.0 - f) + power[k + 1] * f);
            } else {
                for (auto k = static_cast<int>(std::ceil(k0)); k <= static_cast<int>(k1); ++k) {
                    p = std::max(p, power[static_cast<std::size_t>(k)]);
                }
            }
            double db = 10.0 * std::log10(p + 1e-14);
            // Maps -96..0 dB to 0..1, so -48 dB gets the middle colour; Heat clamps whatever falls
            // outside.
            img.At(x, kWave + kTicks + row) = Heat((db + 96.0) / 96.0);
        }
    }
    for (double guide : {100.0, 1000.0, 10000.0}) {
        // Inverts the row scale above: 1 kHz lands on row 154 of 320. Drawn last and only on every
        // fourth pixel, so the sound shows through.
        int row = static_cast<int>((1.0 - std::log(guide / kLo) / std::log(kHi / kLo)) * kRows);
        for (int x = 0; x < kWidth; x += 4) {
            img.At(x, kWave + kTicks + row) = Rgb{90, 160, 90};
        }
    }
    return img;
}

}  // namespace bonbrio::synth
