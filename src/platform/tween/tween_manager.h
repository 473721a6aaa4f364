#pragma once
// The tween system of a World. Add it once (world.AddSystem<TweenManager>()); it advances every
// tween in the Animate phase of each frame, after routines and before LateUpdate, by the frame's
// scaled time (a time scale of 0 halts them all) or, for tweens set so, by unscaled time.
//
// Lifetime: a tween belongs to the manager and dies with its target. When the target object is
// destroyed its tweens are killed silently: no callback of theirs runs afterwards, so callbacks
// may use the target freely. Value tweens die with the object passed as their target, if any.
//
// Tweens run on inactive objects too (a hidden panel can be faded in from zero).
//
// Timing: a tween made during a frame first moves in the next Animate phase (so one made in an
// Update moves by that frame's time; one made from a tween callback starts next frame). Start
// values are read when the delay is over, not when the tween is made.
//
// Capacity: room for Capacity() tweens at once (500 unless raised with SetCapacity). Going beyond
// is not an error: the capacity doubles, with one log line, so a raise in SetCapacity is only
// needed to keep the log quiet.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"

namespace platform {

class Component;
class GameObject;
class World;

class TweenManager : public WorldSystem {
  public:
    static constexpr int kDefaultCapacity = 500;

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The world's manager; adds one when the world has none yet (backends add it at start, so
    // this never happens in the middle of a frame).
    static TweenManager& Of(World& world);

    void SetCapacity(int tweens);
    int Capacity() const { return capacity_; }
    // Tweens and sequences alive, those inside sequences included.
    int LiveCount() const { return live_; }
    // The ease of new tweens (OutQuad unless changed); sequences start Linear.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // Transform tweens. Move and Rotate act in world space, the Local forms in the parent's.
    // Rotation is about z in degrees, taken as given (720 turns twice). Scale is the local scale.
    Tween Move(GameObject* object, Vec3 to, float duration);
    Tween MoveX(GameObject* object, float to, float duration);
    Tween MoveY(GameObject* object, float to, float duration);
    Tween MoveZ(GameObject* object, float to, float duration);
    Tween LocalMove(GameObject* object, Vec3 to, float duration);
    Tween LocalMoveX(GameObject* object, float to, float duration);
    Tween LocalMoveY(GameObject* object, float to, float duration);
    Tween Scale(GameObject* object, Vec3 to, float duration);
    Tween Scale(GameObject* object, float to, float duration);  // all three axes
    Tween Rotate(GameObject* object, float degrees, float duration);
    Tween LocalRotate(GameObject* object, float degrees, float duration);

    // Anchored position of the object's first AnchoredTarget component (a UI rect).
    Tween AnchoredMove(GameObject* object, Vec2 to, float duration);
    Tween AnchoredMoveX(GameObject* object, float to, float duration);
    Tween AnchoredMoveY(GameObject* object, float to, float duration);

    // Opacity or colour of the object's first ColorTarget component, or of the given component
    // (which must implement ColorTarget). Fade leaves the colour alone, Color tweens all four.
    Tween Fade(GameObject* object, float alpha, float duration);
    Tween Fade(Component* component, float alpha, float duration);
    Tween Color(GameObject* object, platform::Color to, float duration);
    Tween Color(Component* component, platform::Color to, float duration);

    // Paths. MovePath runs from where the object is when the tween starts through the waypoints;
    // MoveSpline follows a ready path (see Path::Spline). Both at constant speed.
    Tween MovePath(GameObject* object, std::vector<Vec3> waypoints, float duration,
                   PathType type = PathType::CatmullRom);
    Tween LocalMovePath(GameObject* object, std::vector<Vec3> waypoints, float duration,
                        PathType type = PathType::CatmullRom);
    Tween MoveSpline(GameObject* object, Path path, float duration);
    Tween LocalMoveSpline(GameObject* object, Path path, float duration);

    // Value tweens: from the getter's value when the tween starts to `to`, written through the
    // setter. With a target the tween dies with that object (pass the object whose state the
    // setter writes).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration, GameObject* target = nullptr);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
             float duration, GameObject* target = nullptr);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
             float duration, GameObject* target = nullptr);
    Tween To(std::function<platform::Color()> getter, std::function<void(platform::Color)> setter,
             platform::Color to, float duration, GameObject* target = nullptr);
    // From a given value instead of a getter.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                GameObject* target = nullptr);
    Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter,
                GameObject* target = nullptr);
    Tween Value(platform::Color from, platform::Color to, float duration,
                std::function<void(platform::Color)> setter, GameObject* target = nullptr);

    Sequence NewSequence();

    // Kills the tweens and sequences targeting the object (inside other sequences: mutes them);
    // with complete they first jump to their end. Returns how many were killed.
    int KillTweensOf(const GameObject* object, bool complete = false);
    void KillAll(bool complete = false);
    // Whether a tween or sequence that is playing (or waiting out its delay) targets the object.
    bool IsTweening(const GameObject* object) const;
    // Tweens and sequences playing (waiting out a delay counts; paused ones and tweens inside a
    // sequence do not; endless loops do).
    int PlayingCount() const;
    // The same without endless loops (an idle bounce) and ambient scenery: what is playing that
    // the game waits for.
    int EndingCount() const;

    void OnPhase(FramePhase phase) override;
    void OnObjectDestroyed(GameObject& object) override;

  private:
    friend class detail::TweenState;

    template <class S, class... A>
    std::shared_ptr<S> Make(A&&... args);
    Tween Start(std::shared_ptr<detail::TweenState> s, float duration);
    Tween Transform(GameObject* object, int property, Vec3 to, float duration, const char* what);
    Tween ColorTween(Component* c, GameObject* object, int property, platform::Color to,
                     float duration, const char* what);
    void Advance(float scaledDt, float unscaledDt);
    void Compact();
    void EnsureCapacity();

    // Top-level tweens and sequences, in the order they were made.
    std::vector<std::shared_ptr<detail::TweenState>> active_;
    int capacity_ = kDefaultCapacity;
    int live_ = 0;
    int busy_ = 0;  // inside a pass that may run callbacks: active_ must not be compacted
    Ease defaultEase_ = Ease::OutQuad;
};

// The tween manager of the current world.
TweenManager& Tweens();

}  // namespace platform
