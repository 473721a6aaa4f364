/*
 * Builds keyframed clips, in code or from JSON, and reads values out of them at a given time. Both
 * ways of building sort the keys by time, and the two sampling methods depend on that order
 * because they do not check it. Rotation and opacity numbers are stored in the x of a vector key,
 * so one sampler serves them as well as positions and scales. Reading JSON stops at the first
 * entry that does not fit and hands back a reason instead of a partial list.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace platform {

namespace {

// Turns the fraction of the way between two keys into a blend weight. Stepped stays at 0, which
// holds the earlier key until the next one's time. Smooth starts and ends gently: 0.25 becomes
// 0.0625 * 2.5 = 0.15625.
float Shape(KeyCurve curve, float t) {
    switch (curve) {
        case KeyCurve::Stepped:
            return 0;
        case KeyCurve::Smooth:
            return t * t * (3 - 2 * t);
        case KeyCurve::Linear:
            break;
    }
    return t;
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep the order they were given in. Two such keys in the
    // middle of a timeline make a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

std::vector<VectorKey> Widen(std::vector<FloatKey> keys) {
    std::vector<VectorKey> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back({k.time, {k.value, 0, 0}, k.curve});
    return out;
}

}  // namespace

Vec3 Timeline::Sample(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The checks above leave a time strictly between the first and last keys, so with sorted keys
    // the search finds neither begin() nor end(), and the key before the result exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const VectorKey& k) { return t < k.time; });
    const VectorKey& b = *next;
    const VectorKey& a = *(next - 1);
    const float span = b.time - a.time;
    // For keys at 0.4 and 0.8 and a time of 0.5, t is 0.1 / 0.4 = 0.25. The curve comes from the
    // earlier key, since a key says how it moves on to the next.
    const float t = span > 0 ? (time - a.time) / span : 1;
    return Lerp(a.value, b.value, Shape(a.curve, t));
}

// The result points into this timeline's sprites, so it holds good only while they are left
// unchanged.
const std::string* Timeline::SampleSprite(float time) const {
    const std::string* shown = nullptr;
    for (const auto& k : sprites) {
        if (k.time > time)
            break;
        shown = &k.sprite;
    }
    return shown;
}

AnimationClip& AnimationClip::Position(const std::string& path, std::vector<VectorKey> keys) {
    SortKeys(keys);
    timelines.push_back({path, AnimProperty::Position, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<VectorKey> keys) {
    SortKeys(keys);
    timelines.push_back({path, AnimProperty::Scale, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::Rotation(const std::string& path, std::vector<FloatKey> keys) {
    auto wide = Widen(std::move(keys));
    SortKeys(wide);
    timelines.push_back({path, AnimProperty::Rotation, std::move(wide), {}});
    return *this;
}

AnimationClip& AnimationClip::Opacity(const std::string& path, std::vector<FloatKey> keys) {
    auto wide = Widen(std::move(keys));
    SortKeys(wide);
    timelines.push_back({path, AnimProperty::Opacity, std::move(wide), {}});
    return *this;
}

AnimationClip& AnimationClip::Sprites(const std::string& path, std::vector<SpriteKey> keys) {
    SortKeys(keys);
    timelines.push_back({path, AnimProperty::Sprite, {}, std::move(keys)});
    return *this;
}

// If a path and property were added twice, the first one added is returned. The pointer is into
// timelines and may dangle once another timeline is added.
const Timeline* AnimationClip::Find(const std::string& path, AnimProperty property) const {
    for (const auto& t : timelines)
        if (t.property == property && t.path == path)
            return &t;
    return nullptr;
}

namespace {

// Returns false in every case, so a caller can report and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

std::optional<AnimProperty> PropertyNamed(const std::string& s) {
    if (s == "position")
        return AnimProperty::Position;
    if (s == "rotation")
        return AnimProperty::Rotation;
    if (s == "scale")
        return AnimProperty::Scale;
    if (s == "opacity")
        return AnimProperty::Opacity;
    if (s == "sprite")
        return AnimProperty::Sprite;
    return std::nullopt;
}

std::optional<KeyCurve> CurveNamed(const std::string& s) {
    if (s == "linear")
        return KeyCurve::Linear;
    if (s == "stepped")
        return KeyCurve::Stepped;
    if (s == "smooth")
        return KeyCurve::Smooth;
    return std::nullopt;
}

// Adds the timeline to the clip only after every key has been read, so a failure leaves the clip's
// timelines as they were. A missing path means the animated object itself.
bool ReadTimeline(const Json& j, AnimationClip& clip, std::string* error) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string())
        return Fail(error, "a timeline needs a \"property\"");
    const auto property = PropertyNamed(j["property"].get<std::string>());
    if (!property)
        return Fail(error, "unknown property \"" + j["property"].get<std::string>() + "\"");
    const std::string path = j.value("path", std::string{});
    if (!j.contains("keys") || !j["keys"].is_array())
        return Fail(error, "a timeline needs \"keys\"");
    std::vector<VectorKey> vectors;
    std::vector<SpriteKey> sprites;
    for (const auto& k : j["keys"]) {
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value"))
            return Fail(error, "a key needs a \"time\" and a \"value\"");
        const float time = k["time"].get<float>();
        KeyCurve curve = KeyCurve::Linear;
        if (k.contains("curve")) {
            // A curve that is not a string fails like an unknown name. Sprite keys have theirs
            // checked too, though it is not stored.
            const auto c =
                k["curve"].is_string() ? CurveNamed(k["curve"].get<std::string>()) : std::nullopt;
            if (!c)
                return Fail(error, "unknown key curve");
            curve = *c;
        }
        const Json& v = k["value"];
        if (*property == AnimProperty::Sprite) {
            if (!v.is_string())
                return Fail(error, "a sprite key's value is a resource path");
            sprites.push_back({time, v.get<std::string>()});
        } else if (*property == AnimProperty::Position || *property == AnimProperty::Scale) {
            if (!v.is_array() || v.size() < 2 || v.size() > 3)
                return Fail(error, "a position or scale key's value is [x, y] or [x, y, z]");
            for (const auto& c : v)
                if (!c.is_number())
                    return Fail(error, "a position or scale key holds numbers");
            // With two numbers, z defaults to 1 for a scale, which leaves depth unscaled, and to 0
            // for a position.
            const float z = v.size() == 3 ? v[2].get<float>()
                                          : (*property == AnimProperty::Scale ? 1.0f : 0.0f);
            vectors.push_back({time, {v[0].get<float>(), v[1].get<float>(), z}, curve});
        } else {
            if (!v.is_number())
                return Fail(error, "a rotation or opacity key's value is a number");
            vectors.push_back({time, {v.get<float>(), 0, 0}, curve});
        }
    }
    SortKeys(vectors);
    SortKeys(sprites);
    clip.timelines.push_back({path, *property, std::move(vectors), std::move(sprites)});
    return true;
}

}  // namespace

std::optional<std::vector<AnimationClip>> AnimationClipsFromJson(const Json& json,
                                                                 std::string* error) {
    if (!json.is_array()) {
        Fail(error, "animations are an array");
        return std::nullopt;
    }
    std::vector<AnimationClip> clips;
    for (const auto& j : json) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
            !j.contains("duration") || !j["duration"].is_number()) {
            Fail(error, "an animation needs a \"name\" and a \"duration\"");
            return std::nullopt;
        }
        AnimationClip clip(j["name"].get<std::string>(), j["duration"].get<float>());
        // A loop value that is not a boolean counts as false rather than as an error.
        if (j.contains("loop"))
            clip.loop = j["loop"].is_boolean() && j["loop"].get<bool>();
        if (j.contains("timelines")) {
            if (!j["timelines"].is_array()) {
                Fail(error, "\"timelines\" is an array");
                return std::nullopt;
            }
            for (const auto& t : j["timelines"])
                if (!ReadTimeline(t, clip, error)) {
                    // Puts the clip's name before the reason, as in "happy: unknown key curve".
                    if (error)
                        *error = clip.name + ": " + *error;
                    return std::nullopt;
                }
        }
        // Zero is accepted: the player holds such a clip at time 0 and completes it once.
        if (clip.duration < 0) {
            Fail(error, clip.name + ": negative duration");
            return std::nullopt;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace platform
