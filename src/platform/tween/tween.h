#pragma once
// Tween handles. A tween or sequence is owned by its TweenManager; game code keeps a Tween or a
// Sequence, a checked handle that goes inert once the tween has completed or been killed (every
// call on it is then a no-op and queries report "not active"). Setters return the handle, so
// settings chain: Tweens().Move(obj, to, 0.3f).SetEase(Ease::OutCubic).OnComplete(done);
//
// Settings take effect from the tween's first frame; set them right after creating it (and
// before putting it into a sequence, which places it by its delay, duration and loops).

#include <functional>
#include <memory>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace platform {

class GameObject;
class TweenManager;
namespace detail {
class TweenState;
class SequenceState;
}  // namespace detail

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every second loop runs back (ping-pong)
};

using TweenCallback = std::function<void()>;

template <class Self>
class TweenHandle {
  public:
    // Not yet completed and not killed.
    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay is playing.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // Seconds played after the delay, all loops counted; 0 once the tween is gone.
    float Elapsed() const;
    // One loop, or all loops (infinite for endless loops); 0 once the tween is gone.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;

    Self& SetEase(Ease ease);
    // A custom ease: the curve from its first key's time (progress 0) to its last key's (1).
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(float seconds);
    // Number of loops in all (1 plays once, 2 with Yoyo goes there and back); -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value instead of replacing it.
    Self& SetRelative(bool relative = true);
    // Runs on unscaled time: keeps going while the game's time scale is 0 (pause screens).
    Self& SetUpdate(bool unscaledTime = true);
    // Scenery that moves by itself and repeats (a bird's flight): not awaited by whoever waits
    // for the tweens that will end.
    Self& SetAmbient(bool ambient = true);

    // Once, when the delay is over and the start value has been read.
    Self& OnStart(TweenCallback cb);
    // Every frame the tween moved, after the new value was written.
    Self& OnUpdate(TweenCallback cb);
    // At the end of every loop, the last one included.
    Self& OnStepComplete(TweenCallback cb);
    // Once, when the last loop ends (never for endless loops, never for killed tweens).
    Self& OnComplete(TweenCallback cb);

    // Stops the tween where it is; with complete it first jumps to the end (firing its
    // callbacks). A tween inside a sequence is muted: the sequence runs on without it.
    void Kill(bool complete = false);
    // Jumps to the end and fires the completion callbacks; no effect on endless loops or on a
    // tween inside a sequence (the sequence drives it).
    void Complete();
    void Pause();
    void Play();

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenState> state_;
};

class Sequence;

class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;
    Tween(const Sequence& s);  // NOLINT: a sequence is a tween (it may go into another sequence)

  private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<detail::TweenState> s) : TweenHandle(std::move(s)) {}
};

// A timeline of tweens, intervals and callbacks, played as one tween. Tweens put into a sequence
// are driven by it: they no longer run on their own. A sequence can only be built before its
// first frame; a tween can join one sequence, and only before it has started.
// A sequence dies with its target: the one given to SetTarget, else the target of the first tween
// put into it. Tweens in it whose own target dies are muted; the sequence runs on.
// Tweens read their start values when the playhead first reaches them, so each starts where the
// one before it left the object. Callbacks fire whenever the playhead passes them, also on the
// way back of a Yoyo loop; a long frame plays the timeline in order (callbacks and completions as
// they fall). On a Restart loop every tween goes back to its start value.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;

    // At the end of the sequence.
    Sequence& Append(const Tween& t);
    // At the start of the last tween, interval or callback added.
    Sequence& Join(const Tween& t);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, const Tween& t);
    // At the start, pushing everything else back by its length.
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float time, TweenCallback cb);
    Sequence& PrependCallback(TweenCallback cb);
    Sequence& SetTarget(GameObject* target);

  private:
    friend class TweenManager;
    friend class Tween;
    explicit Sequence(std::weak_ptr<detail::TweenState> s) : TweenHandle(std::move(s)) {}
    std::shared_ptr<detail::SequenceState> Lock() const;
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace platform
