/*
 * Evaluates a smooth curve through time-ordered keys using cubic Hermite segments. AddKey()
 * inserts in order and then recomputes the slopes of all keys, so evaluation only reads finished
 * arrays that run parallel to the keys. Evaluate() finds the segment around a time and blends its
 * end values and slopes.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (auto& k : keys)
        AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With t0 == t1 the second key replaces the first, leaving a constant curve of v1; the zero
    // slope avoids the division.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps key times distinct, since ResolveTangents() and Evaluate()
    // divide by their differences.
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
    ResolveTangents();
}

void AnimationCurve::ResolveTangents() {
    const std::size_t n = keys_.size();
    in_.assign(n, 0);
    out_.assign(n, 0);
    if (n < 2)
        return;
    // Secant slope of each segment.
    std::vector<float> d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        d[i] = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
    for (std::size_t i = 0; i < n; ++i) {
        float m;
        if (i == 0) {
            m = d[0];
        } else if (i == n - 1) {
            m = d[n - 2];
        } else if (d[i - 1] * d[i] <= 0) {
            m = 0;  // a peak, a valley or a flat part: no overshoot past the key
        } else {
            m = (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
            // Keep each segment monotone (Fritsch-Carlson limit).
            const float limit = 3 * std::min(std::fabs(d[i - 1]), std::fabs(d[i]));
            // Keys (0, 0), (1, 1), (2, 10) have secants 1 and 9: m is 5, the limit 3, so the
            // middle slope becomes 3.
            if (std::fabs(m) > limit)
                m = std::copysign(limit, m);
        }
        // Explicit tangents bypass the limit above, so they can make the curve overshoot.
        in_[i] = keys_[i].inTangent.value_or(m);
        out_[i] = keys_[i].outTangent.value_or(m);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The end checks above ensure that the key found here has one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(it - keys_.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * out_[i0] + h01 * b.value + h11 * dt * in_[i1];
}

float AnimationCurve::EvaluateNormalized(float u) const {
    if (keys_.empty())
        return 0;
    const float t0 = keys_.front().time;
    const float t1 = keys_.back().time;
    return Evaluate(t0 + (t1 - t0) * u);
}

}  // namespace platform
