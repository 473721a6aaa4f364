#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(int sampleRate, float headroom, float ceiling, float releaseSeconds)
    : headroom_(headroom),
      ceiling_(ceiling),
      release_(1.0f -
               std::exp(-1.0f / (std::max(1, sampleRate) * std::max(1e-4f, releaseSeconds)))) {}

void PeakLimiter::Process(float* samples, std::size_t frames, int channels) {
    if (channels < 1)
        return;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= headroom_;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Attack at once (the gain drops to what this frame needs), release smoothly.
        gain_ += (1.0f - gain_) * release_;
        if (peak * gain_ > ceiling_)
            gain_ = ceiling_ / peak;
        for (int c = 0; c < channels; ++c) {
            const float v = frame[c] * gain_;
            // A non-finite sample (a broken clip) becomes silence rather than a click.
            frame[c] = std::isfinite(v) ? std::clamp(v, -ceiling_, ceiling_) : 0.0f;
        }
    }
}

}  // namespace platform
