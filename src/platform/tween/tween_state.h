#pragma once
// Internals: the state of one tween or sequence, owned by the TweenManager (top-level tweens) or
// by the sequence it was put into. Game code uses the handles of tween.h instead.
//
// Time: `pos` counts seconds since the tween began to play, its delay included. Within one loop
// the timeline progress u runs 0 -> 1 (forward) or 1 -> 0 (the way back of a Yoyo loop).

#include <memory>
#include <vector>

#include "platform/core/life.h"
#include "platform/tween/tween.h"

namespace platform {

class GameObject;

namespace detail {

class TweenState {
  public:
    explicit TweenState(TweenManager& manager);
    virtual ~TweenState();
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Settings.
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::shared_ptr<const AnimationCurve> curve;
    bool relative = false;
    bool unscaled = false;
    bool ambient = false;
    bool hasTarget = false;
    Ref<GameObject> target;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete;

    // Status.
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool begun = false;  // the delay is over and the start value was read
    SequenceState* parent = nullptr;
    double pos = 0;

    TweenManager& manager() const { return *manager_; }
    bool Stopped() const { return killed || completed; }
    double Full() const;  // all loops, after the delay; infinite for endless loops
    double Total() const { return delay + Full(); }
    double Elapsed() const { return pos > delay ? pos - delay : 0; }
    int CompletedLoops() const;
    float EaseAt(float u) const;

    // Plays forward to `p` (firing callbacks when `fire`), or, for p < pos, puts the tween back
    // there silently.
    void MoveTo(double p, bool fire);
    // Puts the tween back to `p` silently; it may complete again.
    void Rewind(double p);
    void Kill(bool complete);
    void Complete();

    // Whether the tween's target (and the component it writes) still exists.
    virtual bool Alive() const;
    virtual bool Targets(const GameObject* object) const;
    // Kills (or, in a sequence, mutes) what targets `object`; returns how many were killed.
    virtual int KillTargeting(const GameObject* object, bool complete);

  protected:
    // Reads the start value.
    virtual void Begin() {}
    // Moves the timeline from progress `from` to `to` of the current loop. `includeFrom` asks to
    // fire what lies exactly at `from` (a fresh loop).
    virtual void Seek(double from, double to, bool includeFrom, bool fire) = 0;
    virtual void OnKilled() {}

  private:
    void Play(double p, bool fire);
    long LoopAt(double t, bool finished) const;
    double LoopProgress(long loop, double local) const;
    void SeekTo(double from, double to, bool includeFrom, bool fire);

    TweenManager* manager_;
    double u_ = 0;  // the timeline progress last shown
    bool moving_ = false;
    bool finishAsked_ = false;
    bool killAsked_ = false;
};

class SequenceState final : public TweenState {
  public:
    using TweenState::TweenState;

    struct Item {
        double at = 0;
        std::shared_ptr<TweenState> tween;  // or
        TweenCallback callback;
    };

    bool explicitTarget = false;
    std::vector<Item> items;
    double lastStart = 0;  // where Join places

    // Whether items may still be added; logs a line when not.
    bool CanEdit() const;
    // Checks and takes `child`; false (with a log line) when it cannot join.
    bool Adopt(const std::shared_ptr<TweenState>& child);
    void Place(Item item);
    void Shift(double seconds);

    bool Alive() const override;
    bool Targets(const GameObject* object) const override;
    int KillTargeting(const GameObject* object, bool complete) override;

  protected:
    void Begin() override;
    void Seek(double from, double to, bool includeFrom, bool fire) override;
    void OnKilled() override;

  private:
    void Forward(double from, double to, bool includeFrom, bool fire);
    void Backward(double from, double to, bool includeFrom, bool fire);
};

}  // namespace detail
}  // namespace platform
