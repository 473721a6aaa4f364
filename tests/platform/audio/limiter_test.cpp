#include "platform/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine of `amplitude` in both channels.
std::vector<float> Sine(float amplitude, float seconds, float hz = 440) {
    std::vector<float> s;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(6.2831853f * hz * i / kRate);
        s.push_back(v);
        s.push_back(v);
    }
    return s;
}

float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

// Eight loud voices at once, then a quiet one: nothing passes the ceiling, and the quiet part
// is heard again at the headroom level once the gain has recovered.
TEST(PeakLimiter, ASumOfLoudVoicesStaysUnderTheCeilingAndRecovers) {
    std::vector<float> loud = Sine(8 * 0.9f, 0.25f);
    std::vector<float> quiet = Sine(0.3f, 0.5f, 300);
    std::vector<float> all = loud;
    all.insert(all.end(), quiet.begin(), quiet.end());
    PeakLimiter limiter(kRate, 0.7f, 0.97f, 0.08f);
    limiter.Process(all.data(), all.size() / 2, 2);
    EXPECT_LE(Peak(all), 0.97f);
    EXPECT_GT(Peak(all, 0, loud.size()), 0.9f) << "the burst stays loud";
    const std::size_t tail = all.size() - static_cast<std::size_t>(0.1f * kRate) * 2;
    EXPECT_NEAR(Peak(all, tail), 0.3f * 0.7f, 0.01f) << "the gain came back after the burst";
}

TEST(PeakLimiter, AQuietSoundOnlyTakesTheHeadroom) {
    std::vector<float> s = Sine(0.5f, 0.1f);
    const std::vector<float> before = s;
    PeakLimiter limiter(kRate, 0.7f);
    limiter.Process(s.data(), s.size() / 2, 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_FLOAT_EQ(s[i], before[i] * 0.7f) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// Both channels of a frame take one gain, and a broken sample is silence, never a click.
TEST(PeakLimiter, ChannelsShareTheGainAndBrokenSamplesAreSilent) {
    float frames[] = {4.0f, 0.2f, NAN, 0.2f, INFINITY, -0.2f};
    PeakLimiter limiter(kRate, 1.0f, 0.97f);
    limiter.Process(frames, 3, 2);
    EXPECT_FLOAT_EQ(frames[0], 0.97f);
    EXPECT_FLOAT_EQ(frames[1], 0.2f * 0.97f / 4.0f) << "the quiet side is lowered alike";
    EXPECT_EQ(frames[2], 0.0f);
    EXPECT_EQ(frames[4], 0.0f);
    for (float v : frames)
        EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 0.97f);
}

}  // namespace
}  // namespace platform
