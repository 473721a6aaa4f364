#pragma once
// A curve through keys (time, value) with smooth cubic Hermite segments, usable as a custom ease.
// A key may give its tangents (slopes: value per unit of time); a key without them gets an
// automatic one: flat at a peak or a valley, else the slope through its neighbours, limited so the
// curve never overshoots between two keys. Before the first key and after the last the curve holds
// the end values.

#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    std::optional<float> inTangent;   // slope arriving at the key
    std::optional<float> outTangent;  // slope leaving the key

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    // Value at progress u in [0, 1] of the span from the first key's time to the last's: the curve
    // as an ease.
    float EvaluateNormalized(float u) const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  private:
    void ResolveTangents();

    std::vector<Keyframe> keys_;
    // Resolved slopes, one pair per key.
    std::vector<float> in_;
    std::vector<float> out_;
};

}  // namespace platform
