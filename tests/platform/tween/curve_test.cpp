/*
 * Checks AnimationCurve by sampling it: between keys with automatic tangents, with given tangents,
 * and outside its range. Where the exact shape is not fixed, the tests compare neighbouring
 * samples for symmetry, slope or direction, and elsewhere they compare with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/animation_curve.h"

using platform::AnimationCurve;
using platform::Keyframe;

namespace {

// The keys are symmetric about (0.5, 0): turning the curve half a circle around that point gives
// the same curve, so c(t) = -c(1 - t).
AnimationCurve Shake() {
    return AnimationCurve{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
}

TEST(AnimationCurveTest, ShakeCurvePassesItsKeysAndSwingsWithoutOvershoot) {
    const AnimationCurve c = Shake();
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
    EXPECT_NEAR(c.Evaluate(0.5f), 0, 1e-6);
    float lo = 0, hi = 0;
    for (float t = 0; t <= 1; t += 0.001f) {
        lo = std::min(lo, c.Evaluate(t));
        hi = std::max(hi, c.Evaluate(t));
        EXPECT_NEAR(c.Evaluate(t), -c.Evaluate(1 - t), 1e-5) << "the swing is symmetric, at " << t;
    }
    EXPECT_LE(hi, 1.0f);
    EXPECT_GE(lo, -1.0f);
}

TEST(AnimationCurveTest, AutoTangentsAreSmoothAcrossKeys) {
    const AnimationCurve c{{0, 0}, {1, 2}, {2, 3}, {4, 3.5f}};
    const float h = 1e-3f;
    for (float key : {1.0f, 2.0f}) {
        // Slopes just before and just after the key. Straight lines between the keys would give 2
        // and 1 at key 1, far outside the tolerance of 0.02.
        const float left = (c.Evaluate(key) - c.Evaluate(key - h)) / h;
        const float right = (c.Evaluate(key + h) - c.Evaluate(key)) / h;
        EXPECT_NEAR(left, right, 0.02f) << "no kink at key " << key;
        EXPECT_GT(left, 0) << "a rising run keeps rising at " << key;
    }
}

TEST(AnimationCurveTest, MonotoneKeysGiveAMonotoneCurve) {
    // A steep step after a flat run is where unlimited tangents overshoot.
    const AnimationCurve c{{0, 0}, {1, 1}, {2, 1.05f}, {3, 3}};
    // The straight slopes are 1, 0.05 and 1.95. Averaging the last two would give a tangent of 1
    // at key 2, twenty times the slope of the flat run, and the curve would dip there.
    float prev = c.Evaluate(0);
    for (float t = 0.01f; t <= 3; t += 0.01f) {
        const float v = c.Evaluate(t);
        EXPECT_GE(v, prev - 1e-6f) << "at " << t;
        prev = v;
    }
}

TEST(AnimationCurveTest, GivenTangentsAreUsed) {
    // Flat tangents at both ends: the smoothstep 3t^2 - 2t^3.
    const AnimationCurve flat{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)};
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6);
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6);
    EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-6);
    // Progress 0.25 of a curve lasting 2 is time 0.5, where the line of slope 2 has the value 1.
    EXPECT_NEAR(line.EvaluateNormalized(0.25f), 1, 1e-6);
}

TEST(AnimationCurveTest, EdgesAndEditing) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((AnimationCurve{{0.5f, 7}}.Evaluate(3)), 7);

    AnimationCurve c{{1, 10}, {0, 0}};  // given out of order
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.Evaluate(-5), 0) << "holds the first value before the first key";
    EXPECT_EQ(c.Evaluate(5), 10) << "holds the last value after the last key";
    c.AddKey({1, 20});
    ASSERT_EQ(c.keys().size(), 2u) << "a key at an existing time replaces it";
    EXPECT_EQ(c.Evaluate(1), 20);
    c.AddKey({0.5f, 100});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 100);
}

}  // namespace
