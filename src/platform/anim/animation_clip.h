#pragma once
// A named animation: keyframed timelines on the animated object or on its children (by path
// of child names, "" for the object itself), and a duration.
//
//   AnimationClip happy("happy", 0.8f);
//   happy.Scale("", {{0, {1, 1, 1}}, {0.4f, {1.1f, 0.9f, 1}, KeyCurve::Smooth}, {0.8f, {1, 1, 1}}})
//        .Opacity("Glow", {{0, 0}, {0.4f, 1}, {0.8f, 0}})
//        .Sprites("Face", {{0, "Sprites/Girl/smile"}, {0.6f, "Sprites/Girl/wink"}});

#include <optional>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"

namespace platform {

enum class AnimProperty {
    Position,  // local position
    Rotation,  // local rotation about z, degrees (not wrapped: 0 -> 360 turns once)
    Scale,     // local scale
    Opacity,   // alpha of the object's colour (its first ColorTarget)
    Sprite,    // the picture of the object's SpriteRenderer, by resource path
};

// How a key moves on to the next one.
enum class KeyCurve { Linear, Stepped, Smooth };

struct VectorKey {
    float time = 0;
    Vec3 value;
    KeyCurve curve = KeyCurve::Linear;
};
struct FloatKey {
    float time = 0;
    float value = 0;
    KeyCurve curve = KeyCurve::Linear;
};
struct SpriteKey {
    float time = 0;
    std::string sprite;  // resource path
};

struct Timeline {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<VectorKey> keys;     // all but Sprite; scalars in x
    std::vector<SpriteKey> sprites;  // Sprite

    // Held at the first key before it and at the last key after it.
    Vec3 Sample(float time) const;
    // The sprite shown at this time; none before the first key.
    const std::string* SampleSprite(float time) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0;  // seconds
    bool loop = false;   // how it plays when asked to play by default (animator states)
    std::vector<Timeline> timelines;

    AnimationClip() = default;
    AnimationClip(std::string name_, float duration_, bool loop_ = false)
        : name(std::move(name_)), duration(duration_), loop(loop_) {}

    // Builders; keys are sorted by time.
    AnimationClip& Position(const std::string& path, std::vector<VectorKey> keys);
    AnimationClip& Scale(const std::string& path, std::vector<VectorKey> keys);
    AnimationClip& Rotation(const std::string& path, std::vector<FloatKey> keys);
    AnimationClip& Opacity(const std::string& path, std::vector<FloatKey> keys);
    AnimationClip& Sprites(const std::string& path, std::vector<SpriteKey> keys);

    const Timeline* Find(const std::string& path, AnimProperty property) const;
};

// Clips from JSON, an array of
//   {"name": "happy", "duration": 0.8, "loop": false, "timelines": [
//     {"path": "Face", "property": "position" | "rotation" | "scale" | "opacity" | "sprite",
//      "keys": [{"time": 0, "value": [x, y, z] | number | "Sprites/...", "curve": "linear" |
//               "stepped" | "smooth"}, ...]}]}
// Nothing (and a reason) when the text does not have this shape.
std::optional<std::vector<AnimationClip>> AnimationClipsFromJson(const Json& json,
                                                                 std::string* error = nullptr);

}  // namespace platform
