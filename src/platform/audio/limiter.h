#pragma once
// The master stage every sound passes last: a fixed headroom gain, then a peak limiter that
// never lets a sample past the ceiling. Voices are summed without clipping before it (float),
// so a burst of combos and the level-end bonus is turned down smoothly instead of clipping.

#include <cstddef>

namespace platform {

class PeakLimiter {
  public:
    // `headroom` scales the sum before limiting; `ceiling` is the largest magnitude let out;
    // the gain recovers from a peak with a time constant of `releaseSeconds`.
    PeakLimiter(int sampleRate, float headroom = 0.7f, float ceiling = 0.97f,
                float releaseSeconds = 0.08f);

    // Limits `frames` interleaved frames of `channels` floats in place. The channels of a frame
    // share one gain, so the stereo image stays where it was.
    void Process(float* samples, std::size_t frames, int channels);

    float gain() const { return gain_; }

  private:
    float headroom_;
    float ceiling_;
    float release_;  // per-frame step of the gain back towards 1
    float gain_ = 1;
};

}  // namespace platform
