/*
 * Plays tweens and sequences along a time axis. MoveTo is the usual way in: Play caps the
 * requested time, runs Begin once the delay is over, cuts the step into loops and hands each piece
 * to the virtual Seek as progress between 0 and 1. A sequence's Seek turns that progress back into
 * seconds and calls MoveTo on its items, so nested sequences take the same path. Callbacks can
 * re-enter this code, so a Complete() or Kill(true) made during a move waits in a flag until the
 * outermost MoveTo has finished playing.
 */
#include "platform/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"

namespace platform::detail {

namespace {
// Frame times are sums of float steps: a loop end reached within a microsecond counts as reached.
constexpr double kEps = 1e-6;
// With 5000 more loops due in one step, the first 1001 play, then Play jumps to the last two.
constexpr long kMaxLoopsPerFrame = 1000;
}  // namespace

TweenState::TweenState(TweenManager& manager) : manager_(&manager) {
    manager_->live_++;
}

TweenState::~TweenState() {
    // Goes through the stored pointer, so the manager has to outlive its states.
    manager_->live_--;
}

double TweenState::Full() const {
    // Zero length wins over the loop count: even an endless tween then ends right after its delay.
    if (duration <= 0)
        return 0;
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return duration * std::max(loops, 1);
}

int TweenState::CompletedLoops() const {
    if (!begun)
        return 0;
    if (completed)
        return duration <= 0 ? 1 : std::max(loops, 1);
    if (duration <= 0)
        return 0;
    // With duration 0.5 and 1.2 seconds elapsed this gives 2; thanks to kEps, 0.9999995 seconds
    // give 2 as well.
    return static_cast<int>(std::floor((Elapsed() + kEps) / duration));
}

float TweenState::EaseAt(float u) const {
    return curve ? curve->EvaluateNormalized(u) : EaseValue(ease, u);
}

// Zero-based loop showing time t; duration must be above 0. A shared edge belongs to the later
// loop, except at the very end: with duration 2 and 3 loops, t = 4 gives loop 2, while t = 6 would
// give 3 and is held at 2.
long TweenState::LoopAt(double t, bool finished) const {
    const long last = loops < 0 ? std::numeric_limits<long>::max() : std::max(loops, 1) - 1;
    if (finished)
        return last;
    const long k = static_cast<long>(std::floor((t + kEps) / duration));
    return std::min(std::max(k, 0L), last);
}

double TweenState::LoopProgress(long loop, double local) const {
    // The clamp absorbs a slightly negative local time, which arises when kEps has already moved
    // LoopAt on to the next loop.
    const double u = std::clamp(local / duration, 0.0, 1.0);
    const bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    // Odd loops of a Yoyo run back: with duration 2, half a second into loop 1 gives 1 - 0.25 =
    // 0.75.
    return forward ? u : 1 - u;
}

void TweenState::SeekTo(double from, double to, bool includeFrom, bool fire) {
    // Stored before Seek, because a callback inside it may lead to Rewind, which starts from u_.
    u_ = to;
    Seek(from, to, includeFrom, fire);
}

void TweenState::MoveTo(double p, bool fire) {
    const bool outermost = !moving_;
    moving_ = true;
    Play(p, fire);
    if (!outermost)
        return;
    moving_ = false;
    // A Complete() or Kill(true) asked for by one of this tween's own callbacks: the frame above
    // has played out, now run on to the end.
    if (finishAsked_) {
        // Cleared before the call: moving_ is false again, so the inner MoveTo would otherwise
        // serve the same request once more.
        finishAsked_ = false;
        MoveTo(Total(), true);
    }
    // Comes second, so a Kill(true) plays to the end and fires its completion callbacks before the
    // tween dies.
    if (killAsked_) {
        killAsked_ = false;
        Kill(false);
    }
}

void TweenState::Play(double p, bool fire) {
    if (killed)
        return;
    p = std::min(p, Total());
    if (p < pos) {
        Rewind(p);
        return;
    }
    if (completed)
        return;
    const double prev = pos;
    // Advances during the delay too, and before any callback, so callbacks see the new time.
    pos = p;
    bool first = false;
    if (!begun) {
        if (p + kEps < delay)
            return;
        begun = true;
        first = true;
        Begin();
        if (fire && onStart) {
            onStart();
            if (Stopped())
                return;
        }
    }
    const double full = Full();
    // A step that crosses the delay starts at loop time 0: with delay 0.5, a move from 0.4 to 0.7
    // plays 0 to 0.2.
    const double t0 = std::max(prev - delay, 0.0);
    double t1 = std::max(p - delay, 0.0);
    const bool finished = t1 + kEps >= full;
    if (duration <= 0) {
        SeekTo(u_, 1, first, fire);
        if (Stopped())
            return;
    } else {
        // Snapping to the exact end lets the last piece reach its final progress instead of
        // stopping a hair short.
        if (finished)
            t1 = full;
        const long k0 = LoopAt(t0, false);
        const long k1 = LoopAt(t1, finished);
        const double d = duration;
        // With duration 2 and Restart, a step from 1.5 to 4.5 plays progress 0.75 to 1, then 0 to
        // 1, then 0 to 0.25.
        for (long k = k0;; ++k) {
            const double a = k == k0 ? t0 - static_cast<double>(k) * d : 0;
            const double b = k == k1 ? t1 - static_cast<double>(k) * d : d;
            bool include = first;
            // Only a restart jumps back; a Yoyo loop begins where the last one ended. The reset is
            // silent, and include then lets items at time 0 fire again.
            if (k != k0 && loopType == LoopType::Restart) {
                SeekTo(u_, 0, false, false);  // back to the start values for the next run
                include = true;
            }
            SeekTo(LoopProgress(k, a), LoopProgress(k, b), include, fire);
            first = false;
            if (Stopped())
                return;
            if (k == k1)
                break;
            if (fire && onStepComplete) {
                onStepComplete();
                if (Stopped())
                    return;
            }
            // A tiny loop in a long frame: skip to the last loops rather than stall the frame.
            if (k - k0 >= kMaxLoopsPerFrame && k + 2 < k1)
                k = k1 - 2;
        }
    }
    // Marked complete before the callbacks, so a Complete() from one of them is a no-op.
    if (finished)
        completed = true;
    if (fire && onUpdate) {
        onUpdate();
        if (killed || (completed && !finished))
            return;
    }
    if (finished) {
        // The final loop reports here rather than in the loop above, so its onStepComplete follows
        // the last onUpdate.
        if (fire && onStepComplete)
            onStepComplete();
        if (fire && onComplete && !killed)
            onComplete();
    }
}

// begun stays set, so a replay keeps the start values read the first time and does not fire
// onStart again.
void TweenState::Rewind(double p) {
    pos = std::max(p, 0.0);
    completed = false;
    if (!begun)
        return;
    double u = 0;
    if (duration > 0) {
        const double t = std::max(pos - delay, 0.0);
        const long k = LoopAt(t, false);
        u = LoopProgress(k, t - static_cast<double>(k) * duration);
    }
    SeekTo(u_, u, false, false);
}

void TweenState::Kill(bool complete) {
    if (killed)
        return;
    // Endless loops have no end to run to, so Kill(true) drops them where they are.
    if (complete && !completed && loops >= 0) {
        if (moving_) {
            finishAsked_ = killAsked_ = true;
            return;
        }
        MoveTo(Total(), true);
    }
    if (killed)
        return;  // a completion callback killed it already
    killed = true;
    OnKilled();
}

void TweenState::Complete() {
    if (Stopped() || loops < 0)
        return;
    if (moving_) {
        finishAsked_ = true;
        return;
    }
    MoveTo(Total(), true);
}

bool TweenState::Alive() const {
    return !hasTarget || target;
}

bool TweenState::Targets(const GameObject* object) const {
    return hasTarget && object && target.get() == object;
}

int TweenState::KillTargeting(const GameObject* object, bool complete) {
    if (killed || !Targets(object))
        return 0;
    // May only set flags when a move is running; the tween is counted as killed all the same.
    Kill(complete);
    return 1;
}

// --- Sequences ---

bool SequenceState::CanEdit() const {
    if (!begun && !killed && !completed)
        return true;
    Log("Tweens: a sequence cannot change once it has started");
    return false;
}

bool SequenceState::Adopt(const std::shared_ptr<TweenState>& child) {
    if (!CanEdit())
        return false;
    if (!child || child->Stopped())
        return false;
    if (child->begun || child->parent) {
        Log("Tweens: a tween that has started or is in a sequence cannot join another one");
        return false;
    }
    for (const TweenState* s = this; s; s = s->parent)
        if (s == child.get()) {
            Log("Tweens: a sequence cannot contain itself");
            return false;
        }
    // Has to precede Place, where an infinite Total() would make this sequence's duration
    // infinite.
    if (child->loops < 0) {
        Log("Tweens: endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->parent = this;
    // The first child with a live target lends it to the sequence, so KillTargeting on that object
    // ends the whole sequence.
    if (!hasTarget && !explicitTarget && child->hasTarget && child->target) {
        hasTarget = true;
        target = child->target;
    }
    return true;
}

void SequenceState::Place(Item item) {
    // A callback has no length. A tween of 3 seconds placed at 2 ends at 5 and stretches the
    // duration only if that was shorter.
    const double end = item.at + (item.tween ? item.tween->Total() : 0);
    lastStart = item.at;
    duration = std::max(duration, end);
    // Kept ordered by start time; equal times keep the order they were added in.
    auto it = std::upper_bound(items.begin(), items.end(), item.at,
                               [](double t, const Item& i) { return t < i.at; });
    items.insert(it, std::move(item));
}

void SequenceState::Shift(double seconds) {
    for (auto& i : items)
        i.at += seconds;
    duration += seconds;
}

// Items read their own start values when Forward first takes them past their delay, so they see
// what earlier items wrote.
void SequenceState::Begin() {}

bool SequenceState::Alive() const {
    return TweenState::Alive();
}

bool SequenceState::Targets(const GameObject* object) const {
    if (TweenState::Targets(object))
        return true;
    for (auto& i : items)
        if (i.tween && !i.tween->killed && i.tween->Targets(object))
            return true;
    return false;
}

int SequenceState::KillTargeting(const GameObject* object, bool complete) {
    if (killed)
        return 0;
    // A match on the sequence's own target ends everything; otherwise only matching items die and
    // the rest play on.
    if (TweenState::Targets(object)) {
        Kill(complete);
        return 1;
    }
    int n = 0;
    for (auto& i : items)
        if (i.tween)
            n += i.tween->KillTargeting(object, complete);
    return n;
}

void SequenceState::OnKilled() {
    for (auto& i : items)
        if (i.tween)
            i.tween->Kill(false);
}

void SequenceState::Seek(double fromU, double toU, bool includeFrom, bool fire) {
    const double d = duration;
    auto timeAt = [&](double u) {
        // An ease that overshoots is held inside the timeline.
        return d * std::clamp(static_cast<double>(EaseAt(static_cast<float>(u))), 0.0, 1.0);
    };
    const double from = timeAt(fromU);
    const double to = timeAt(toU);
    if (to < from) {
        Backward(from, to, includeFrom, fire);
        return;
    }
    // A long frame is played in pieces, cut where items start or end, so callbacks and
    // completions fire in timeline order.
    double cur = from;
    bool include = includeFrom;
    for (;;) {
        // With a tween from 0 to 1 and a callback at 0.5, a step from 0 to 2 plays as 0 to 0.5,
        // 0.5 to 1 and 1 to 2.
        double next = to;
        for (auto& it : items) {
            if (it.at > cur && it.at < next)
                next = it.at;
            if (it.tween) {
                const double end = it.at + it.tween->Total();
                if (end > cur && end < next)
                    next = end;
            }
        }
        Forward(cur, next, include, fire);
        if (Stopped() || next >= to)
            return;
        cur = next;
        // The cut point was already played as the end of the last piece; including it again would
        // fire its callbacks twice.
        include = false;
    }
}

// A callback may kill the sequence (and so its items): both passes stop then.
void SequenceState::Forward(double from, double to, bool includeFrom, bool fire) {
    for (std::size_t n = 0; n < items.size(); ++n) {
        Item& it = items[n];
        if (it.callback) {
            if (fire && (includeFrom ? it.at >= from : it.at > from) && it.at <= to) {
                auto cb = it.callback;  // the callback may kill the sequence and its items
                cb();
                if (Stopped())
                    return;
            }
            continue;
        }
        TweenState* c = it.tween.get();
        if (c->killed || to < it.at)
            continue;
        if (!c->Alive()) {
            c->killed = true;  // its target is gone: muted
            continue;
        }
        // The cap lets a finished item be asked for its end again, where Play returns at once.
        c->MoveTo(std::min(to - it.at, c->Total()), fire);
        if (Stopped())
            return;
    }
}

void SequenceState::Backward(double from, double to, bool includeFrom, bool fire) {
    // Runs last to first, so where items write the same value, the earliest one has the final
    // word.
    for (std::size_t n = items.size(); n-- > 0;) {
        Item& it = items[n];
        if (it.callback) {
            if (fire && it.at >= to && (includeFrom ? it.at <= from : it.at < from)) {
                auto cb = it.callback;
                cb();
                if (Stopped())
                    return;
            }
            continue;
        }
        TweenState* c = it.tween.get();
        if (c->killed || !c->begun)
            continue;
        if (!c->Alive()) {
            c->killed = true;
            continue;
        }
        const double want = std::clamp(to - it.at, 0.0, c->Total());
        // The second test catches a zero-length item: its pos is already 0, yet completed must be
        // cleared for it to play again.
        if (want < c->pos || (to <= it.at && c->completed))
            c->Rewind(want);
    }
}

}  // namespace platform::detail
