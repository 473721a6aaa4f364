/*
 * Checks EaseValue in two ways: against a table of known results, and through rules that must hold
 * for whole groups of eases. The rules cover the fixed ends, the clamping of progress and the
 * symmetry between the In, Out and InOut forms. They walk the Ease enum by number, so they depend
 * on the order of its values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"

using platform::Ease;
using platform::EaseValue;

namespace {

struct Known {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the standard (Penner) definitions.
const Known kKnown[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
    {Ease::InBack, 0.5f, -0.0876975f},  // dips below 0 before it sets off
    {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots 1
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.47265625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// The entries also agree with each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
// InOutBounce at 0.25 is half of that, 0.1171875. The tolerance leaves room for float rounding and
// for constants written with seven decimals.
TEST(EaseTest, KnownValues) {
    for (const auto& k : kKnown)
        EXPECT_NEAR(EaseValue(k.ease, k.t), k.expected, 2e-6)
            << platform::EaseName(k.ease) << " at " << k.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsProgress) {
    // Needs the enum to run from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < platform::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << platform::EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << platform::EaseName(e);
        // Back and elastic eases leave the range 0 to 1 on the way, so it is the progress that has
        // to be clamped, not the result.
        EXPECT_FLOAT_EQ(EaseValue(e, -0.5f), 0) << platform::EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 1.5f), 1) << platform::EaseName(e);
    }
}

// Each family: In is Out turned around, and InOut runs In then Out at double speed, meeting
// at one half with no jump.
TEST(EaseTest, FamiliesAreMirrorsOfEachOther) {
    // Steps through the enum three at a time, so each family must stay in the order In, Out,
    // InOut. A value inserted between InSine and InOutBounce that breaks the triples would pair
    // the wrong eases. Linear has no such forms and is left out.
    for (int f = static_cast<int>(Ease::InSine); f <= static_cast<int>(Ease::InBounce); f += 3) {
        const auto in = static_cast<Ease>(f);
        const auto out = static_cast<Ease>(f + 1);
        const auto inOut = static_cast<Ease>(f + 2);
        for (float t = 0.05f; t < 1; t += 0.05f) {
            EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-5)
                << platform::EaseName(in) << " at " << t;
            // For InOutQuad at 0.25 this is 0.125 + 0.875 = 1.
            EXPECT_NEAR(EaseValue(inOut, t) + EaseValue(inOut, 1 - t), 1, 1e-5)
                << platform::EaseName(inOut) << " at " << t;
        }
        EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-5) << platform::EaseName(inOut);
        // The tolerance is wide because InOutCirc is vertical at one half: a millionth to either
        // side already moves it by about 0.001, so the two samples lie about 0.002 apart.
        EXPECT_NEAR(EaseValue(inOut, 0.499999f), EaseValue(inOut, 0.500001f), 5e-3)
            << platform::EaseName(inOut);
    }
}

TEST(EaseTest, NamesAreDistinct) {
    EXPECT_EQ(platform::EaseName(Ease::OutBounce), "OutBounce");
    EXPECT_EQ(platform::EaseName(Ease::InOutBack), "InOutBack");
    EXPECT_EQ(platform::EaseName(Ease::Linear), "Linear");
}

}  // namespace
