/*
 * Implements the handles that game code holds. Each call locks a weak pointer to the tween's state
 * and works on that state; once it has gone, setters do nothing and queries give false or 0.
 * Delay, loops and relative mode are accepted only until the tween has begun. Sequence building
 * first has the sequence state adopt a child, then places it as an item at a time on the timeline.
 */
#include "platform/tween/tween.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_state.h"

namespace platform {

using detail::SequenceState;
using detail::TweenState;

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    // The lock fails once the state is freed; Stopped() covers a finished state that the manager
    // still has in its list.
    auto s = state_.lock();
    return s && !s->Stopped();
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto s = state_.lock();
    if (!s || s->Stopped() || s->paused)
        return false;
    // Pause() refuses a tween that has a parent, so the enclosing sequences are asked too, at each
    // level of nesting.
    for (const TweenState* p = s->parent; p; p = p->parent)
        if (p->Stopped() || p->paused)
            return false;
    return true;
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
    auto s = state_.lock();
    return s ? static_cast<float>(s->Elapsed()) : 0;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto s = state_.lock();
    if (!s)
        return 0;
    return static_cast<float>(includeLoops ? s->Full() : s->duration);
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    auto s = state_.lock();
    return s ? static_cast<float>(s->delay) : 0;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    auto s = state_.lock();
    return s ? s->CompletedLoops() : 0;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (auto s = state_.lock()) {
        s->ease = ease;
        // Without the reset, a custom curve set earlier would stay in place beside the named ease.
        s->curve.reset();
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    if (auto s = state_.lock())
        s->curve = std::make_shared<const AnimationCurve>(curve);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // Zero, negative and NaN delays all fail the test and are stored as 0.
    if (auto s = state_.lock(); s && !s->begun)
        s->delay = seconds > 0 ? seconds : 0;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock(); s && !s->begun) {
        // -5 is stored as -1 (endless), 0 as 1, and 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (auto s = state_.lock(); s && !s->begun)
        s->relative = relative;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    // Advance reads this flag on each pass, so it can change while the tween runs. It skips tweens
    // with a parent, so there the flag of the outermost sequence counts.
    if (auto s = state_.lock())
        s->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetAmbient(bool ambient) {
    if (auto s = state_.lock())
        s->ambient = ambient;
    return self();
}

// There is one slot for each event: setting a callback again replaces the earlier one.
template <class Self>
Self& TweenHandle<Self>::OnStart(TweenCallback cb) {
    if (auto s = state_.lock())
        s->onStart = std::move(cb);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback cb) {
    if (auto s = state_.lock())
        s->onUpdate = std::move(cb);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(TweenCallback cb) {
    if (auto s = state_.lock())
        s->onStepComplete = std::move(cb);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback cb) {
    if (auto s = state_.lock())
        s->onComplete = std::move(cb);
    return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    // Holding the state keeps it whole while its callbacks run.
    if (auto s = state_.lock())
        s->Kill(complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto s = state_.lock(); s && !s->parent)
        s->Complete();
}

template <class Self>
void TweenHandle<Self>::Pause() {
    // Advance passes over a paused tween without adding to its position, so Play() resumes at the
    // same point and the time between is not made up.
    if (auto s = state_.lock(); s && !s->parent)
        s->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (auto s = state_.lock(); s && !s->parent)
        s->paused = false;
}

// These match the extern template declarations in the header; a further handle type needs a line
// in both places.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween::Tween(const Sequence& s) : TweenHandle(s.state_) {}

std::shared_ptr<SequenceState> Sequence::Lock() const {
    // The cast is unchecked: it relies on Sequence handles being made from a SequenceState, as
    // NewSequence does.
    return std::static_pointer_cast<SequenceState>(state_.lock());
}

Sequence& Sequence::Append(const Tween& t) {
    auto s = Lock();
    if (s && s->Adopt(t.state_.lock()))
        s->Place({s->duration, t.state_.lock(), {}});
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    auto s = Lock();
    // After AppendInterval(0.5) on a 2 s sequence lastStart is 2, so a joined tween starts at 2,
    // not at 2.5.
    if (s && s->Adopt(t.state_.lock()))
        s->Place({s->lastStart, t.state_.lock(), {}});
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& t) {
    auto s = Lock();
    if (s && s->Adopt(t.state_.lock()))
        s->Place({time > 0 ? static_cast<double>(time) : 0.0, t.state_.lock(), {}});
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    auto s = Lock();
    auto child = t.state_.lock();
    if (s && s->Adopt(child)) {
        // Shift comes before Place, or the new child would be pushed back with the rest. Both wait
        // for Adopt, so a refused child leaves no gap.
        s->Shift(child->Total());
        s->Place({0, child, {}});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Lock(); s && s->CanEdit() && seconds > 0) {
        // Must be read before the duration grows, as it marks where the interval begins.
        s->lastStart = s->duration;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = Lock(); s && s->CanEdit() && seconds > 0) {
        s->Shift(seconds);
        s->lastStart = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    if (auto s = Lock(); s && s->CanEdit() && cb)
        s->Place({s->duration, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback cb) {
    if (auto s = Lock(); s && s->CanEdit() && cb)
        s->Place({time > 0 ? static_cast<double>(time) : 0.0, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback cb) {
    // A callback takes no time, so nothing is shifted.
    if (auto s = Lock(); s && s->CanEdit() && cb)
        s->Place({0, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::SetTarget(GameObject* target) {
    if (auto s = Lock(); s && s->CanEdit()) {
        // Null is a choice as well: explicitTarget is set while hasTarget is cleared.
        s->explicitTarget = true;
        s->hasTarget = target != nullptr;
        s->target = target;
    }
    return *this;
}

}  // namespace platform
