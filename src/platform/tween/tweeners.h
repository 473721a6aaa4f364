#pragma once
// Internals: the tweens that write a value. Made by the TweenManager's factories.

#include <array>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tween_targets.h"

namespace platform::detail {

// A property of an object's transform, or of the colour or rect component it holds.
enum class Property {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalScale,
    Rotation,
    LocalRotation,
    Anchored,
    AnchoredX,
    AnchoredY,
    Color,
    Alpha,
};

class PropertyTween final : public TweenState {
  public:
    using Values = std::array<float, 4>;

    PropertyTween(TweenManager& m, GameObject* object, Property property, Values to);
    // Colour and anchored tweens write through a component of the object.
    void SetComponent(Component* c, ColorTarget* color, AnchoredTarget* anchored);

    bool Alive() const override;

  protected:
    void Begin() override;
    void Seek(double from, double to, bool includeFrom, bool fire) override;

  private:
    Values Read() const;
    void Write(const Values& v);

    Property property_;
    Values to_;
    Values from_{};
    Values end_{};
    Ref<Component> component_;
    ColorTarget* color_ = nullptr;        // valid while component_ lives
    AnchoredTarget* anchored_ = nullptr;  // likewise
};

template <class T>
class ValueTween final : public TweenState {
  public:
    ValueTween(TweenManager& m, std::function<T()> getter, std::function<void(T)> setter, T from,
               T to)
        : TweenState(m),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          from_(from),
          to_(to) {}

  protected:
    void Begin() override {
        if (getter_)
            from_ = getter_();
        end_ = relative ? Add(from_, to_) : to_;
    }
    void Seek(double, double to, bool, bool) override {
        if (setter_)
            setter_(Mix(from_, end_, EaseAt(static_cast<float>(to))));
    }

  private:
    template <class V>
    static V Add(V a, V b) {
        return a + b;
    }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Mix(float a, float b, float e) { return a + (b - a) * e; }
    static Vec2 Mix(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
    static Vec3 Mix(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
    static Color Mix(Color a, Color b, float e) { return Lerp(a, b, e); }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_;
    T to_;
    T end_{};
};

class PathTween final : public TweenState {
  public:
    // Through `waypoints` from wherever the object is when the tween starts.
    PathTween(TweenManager& m, GameObject* object, std::vector<Vec3> waypoints, PathType type,
              bool local);
    // Along a ready path.
    PathTween(TweenManager& m, GameObject* object, Path path, bool local);

  protected:
    void Begin() override;
    void Seek(double from, double to, bool includeFrom, bool fire) override;

  private:
    std::vector<Vec3> waypoints_;
    PathType type_ = PathType::CatmullRom;
    bool local_;
    bool fromCurrent_;
    Path path_;
};

}  // namespace platform::detail
