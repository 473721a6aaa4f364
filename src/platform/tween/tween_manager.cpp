/*
 * Creates tweens, keeps them alive and moves them once a frame. The factory calls build a state,
 * add it to active_ and return a weak handle; OnPhase then hands the frame's times to Advance,
 * which steps the top-level states and kills those whose target has gone. Callbacks may make or
 * kill tweens in the middle of a pass, so passes walk active_ by index and finished states stay
 * listed until busy_ is back at 0 and Compact may drop them.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tweeners.h"

namespace platform {

using detail::Property;
using detail::PropertyTween;
using detail::SequenceState;
using detail::TweenState;

namespace {

// Marks a pass over active_ for as long as it is in scope. It is a counter, not a flag, because
// passes nest: a callback run by Advance may call KillTweensOf, taking busy_ from 1 to 2 and back
// to 1, and the outer pass is still covered. A copy would count down twice, so copying is deleted.
struct Busy {
    explicit Busy(int& n) : n_(n) { ++n_; }
    ~Busy() { --n_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& n_;
};

// A null object gives null, so callers need one test for both a missing object and a missing
// component.
template <class T>
T* FirstComponent(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// A tween or sequence of its own (not one inside a sequence) that is playing: waiting out a
// delay counts, paused does not.
bool Playing(const TweenState& s) {
    // Alive() leaves out a tween whose target has gone but which no pass has killed yet.
    return !s.parent && !s.Stopped() && !s.paused && s.Alive();
}

}  // namespace

TweenManager::TweenManager() {
    active_.reserve(kDefaultCapacity);
}

TweenManager::~TweenManager() {
    // The states tell this manager when they go: let them go while it is whole.
    auto states = std::move(active_);
    // active_ is already empty here, so a state that calls back while it goes finds an empty list,
    // not one being torn down.
    states.clear();
}

TweenManager& TweenManager::Of(World& world) {
    if (auto* m = world.GetSystem<TweenManager>())
        return *m;
    return *world.AddSystem<TweenManager>();
}

TweenManager& Tweens() {
    return TweenManager::Of(World::Current());
}

// Lowering the capacity moves only the threshold: reserve() does not shrink the storage, and a
// value below live_ is dealt with by EnsureCapacity at the next Make.
void TweenManager::SetCapacity(int tweens) {
    capacity_ = std::max(tweens, 1);
    active_.reserve(static_cast<std::size_t>(capacity_));
}

void TweenManager::EnsureCapacity() {
    if (live_ <= capacity_)
        return;
    // Finished states that are still listed may count in live_, so dropping them can make a raise
    // needless. Inside a pass this has to wait, since the pass is indexing active_.
    if (busy_ == 0)
        Compact();
    if (live_ <= capacity_)
        return;
    const int old = capacity_;
    // With a capacity of 500 and 501 alive this gives 1000. live_ wins when the capacity was set
    // far too low: 10 with 300 alive gives 300.
    capacity_ = std::max(capacity_ * 2, live_);
    Log("Tweens: more than " + std::to_string(old) + " at once; capacity raised to " +
        std::to_string(capacity_));
    active_.reserve(static_cast<std::size_t>(capacity_));
}

// The one place where states enter active_. The local pointer keeps the new state alive through
// the compaction that EnsureCapacity may run.
template <class S, class... A>
std::shared_ptr<S> TweenManager::Make(A&&... args) {
    auto s = std::make_shared<S>(*this, std::forward<A>(args)...);
    s->ease = defaultEase_;
    active_.push_back(s);
    EnsureCapacity();
    return s;
}

Tween TweenManager::Start(std::shared_ptr<TweenState> s, float duration) {
    // Negative durations become 0. The handle returned is weak; active_ holds the owning pointer,
    // so s may go out of scope here.
    s->duration = std::max(duration, 0.0f);
    return Tween(s);
}

// Shared by the move, scale and rotate calls. property is a detail::Property carried as an int,
// and what names the caller in the log. A null object gives an empty handle, on which chained
// setters do nothing.
Tween TweenManager::Transform(GameObject* object, int property, Vec3 to, float duration,
                              const char* what) {
    if (!object) {
        Log(std::string("Tweens: ") + what + " without an object");
        return {};
    }
    auto s = Make<PropertyTween>(object, static_cast<Property>(property),
                                 PropertyTween::Values{to.x, to.y, to.z, 0});
    return Start(std::move(s), duration);
}

Tween TweenManager::Move(GameObject* o, Vec3 to, float d) {
    return Transform(o, static_cast<int>(Property::Position), to, d, "Move");
}
// A single-axis target goes in the slot of its own axis, so MoveY to 5 passes {0, 5, 0}; the
// property says which axis is meant.
Tween TweenManager::MoveX(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::PositionX), {to, 0, 0}, d, "MoveX");
}
Tween TweenManager::MoveY(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::PositionY), {0, to, 0}, d, "MoveY");
}
Tween TweenManager::MoveZ(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::PositionZ), {0, 0, to}, d, "MoveZ");
}
Tween TweenManager::LocalMove(GameObject* o, Vec3 to, float d) {
    return Transform(o, static_cast<int>(Property::LocalPosition), to, d, "LocalMove");
}
Tween TweenManager::LocalMoveX(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::LocalPositionX), {to, 0, 0}, d, "LocalMoveX");
}
Tween TweenManager::LocalMoveY(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::LocalPositionY), {0, to, 0}, d, "LocalMoveY");
}
Tween TweenManager::Scale(GameObject* o, Vec3 to, float d) {
    return Transform(o, static_cast<int>(Property::LocalScale), to, d, "Scale");
}
Tween TweenManager::Scale(GameObject* o, float to, float d) {
    return Transform(o, static_cast<int>(Property::LocalScale), {to, to, to}, d, "Scale");
}
// The angle travels in the first slot, although the turn is about z: 90 degrees is {90, 0, 0}.
Tween TweenManager::Rotate(GameObject* o, float degrees, float d) {
    return Transform(o, static_cast<int>(Property::Rotation), {degrees, 0, 0}, d, "Rotate");
}
Tween TweenManager::LocalRotate(GameObject* o, float degrees, float d) {
    return Transform(o, static_cast<int>(Property::LocalRotation), {degrees, 0, 0}, d,
                     "LocalRotate");
}

Tween TweenManager::AnchoredMove(GameObject* o, Vec2 to, float d) {
    auto* a = FirstComponent<AnchoredTarget>(o);
    // Checked before Make, so a failed call leaves nothing in active_.
    if (!a) {
        Log("Tweens: AnchoredMove on an object without a rect");
        return {};
    }
    auto s = Make<PropertyTween>(o, Property::Anchored, PropertyTween::Values{to.x, to.y, 0, 0});
    // The same component is passed twice, as a Component and as the AnchoredTarget it implements;
    // the middle argument is for colour targets and stays null.
    s->SetComponent(dynamic_cast<Component*>(a), nullptr, a);
    return Start(std::move(s), d);
}

Tween TweenManager::AnchoredMoveX(GameObject* o, float to, float d) {
    auto* a = FirstComponent<AnchoredTarget>(o);
    if (!a) {
        Log("Tweens: AnchoredMoveX on an object without a rect");
        return {};
    }
    auto s = Make<PropertyTween>(o, Property::AnchoredX, PropertyTween::Values{to, 0, 0, 0});
    s->SetComponent(dynamic_cast<Component*>(a), nullptr, a);
    return Start(std::move(s), d);
}

// Here the value sits in the second slot, to match AnchoredY.
Tween TweenManager::AnchoredMoveY(GameObject* o, float to, float d) {
    auto* a = FirstComponent<AnchoredTarget>(o);
    if (!a) {
        Log("Tweens: AnchoredMoveY on an object without a rect");
        return {};
    }
    auto s = Make<PropertyTween>(o, Property::AnchoredY, PropertyTween::Values{0, to, 0, 0});
    s->SetComponent(dynamic_cast<Component*>(a), nullptr, a);
    return Start(std::move(s), d);
}

// With a component given, its own object replaces o; without one, the first ColorTarget on o is
// used and c is found from it. Past the test, c, target and o all belong to the same component.
Tween TweenManager::ColorTween(Component* c, GameObject* o, int property, platform::Color to,
                               float d, const char* what) {
    ColorTarget* target = nullptr;
    if (c) {
        // Gives null when the component does not implement ColorTarget, which ends in the log line
        // below.
        target = dynamic_cast<ColorTarget*>(c);
        o = c->gameObject();
    } else {
        target = FirstComponent<ColorTarget>(o);
        c = dynamic_cast<Component*>(target);
    }
    if (!target || !c || !o) {
        Log(std::string("Tweens: ") + what + " on something without a colour");
        return {};
    }
    auto s = Make<PropertyTween>(o, static_cast<Property>(property),
                                 PropertyTween::Values{to.r, to.g, to.b, to.a});
    s->SetComponent(c, target, nullptr);
    return Start(std::move(s), d);
}

Tween TweenManager::Fade(GameObject* o, float alpha, float d) {
    return ColorTween(nullptr, o, static_cast<int>(Property::Alpha), {0, 0, 0, alpha}, d, "Fade");
}
Tween TweenManager::Fade(Component* c, float alpha, float d) {
    // A null component is passed on with a null object, so ColorTween logs it and returns an empty
    // handle before it looks at the property.
    if (!c)
        return ColorTween(nullptr, nullptr, 0, {}, d, "Fade");
    return ColorTween(c, nullptr, static_cast<int>(Property::Alpha), {0, 0, 0, alpha}, d, "Fade");
}
Tween TweenManager::Color(GameObject* o, platform::Color to, float d) {
    return ColorTween(nullptr, o, static_cast<int>(Property::Color), to, d, "Color");
}
Tween TweenManager::Color(Component* c, platform::Color to, float d) {
    if (!c)
        return ColorTween(nullptr, nullptr, 0, {}, d, "Color");
    return ColorTween(c, nullptr, static_cast<int>(Property::Color), to, d, "Color");
}

Tween TweenManager::MovePath(GameObject* o, std::vector<Vec3> waypoints, float d, PathType type) {
    if (!o) {
        Log("Tweens: MovePath without an object");
        return {};
    }
    // The last argument picks the space: false for world, true for the parent's, as in
    // LocalMovePath.
    return Start(Make<detail::PathTween>(o, std::move(waypoints), type, false), d);
}
Tween TweenManager::LocalMovePath(GameObject* o, std::vector<Vec3> waypoints, float d,
                                  PathType type) {
    if (!o) {
        Log("Tweens: LocalMovePath without an object");
        return {};
    }
    return Start(Make<detail::PathTween>(o, std::move(waypoints), type, true), d);
}
Tween TweenManager::MoveSpline(GameObject* o, Path path, float d) {
    if (!o) {
        Log("Tweens: MoveSpline without an object");
        return {};
    }
    return Start(Make<detail::PathTween>(o, std::move(path), false), d);
}
Tween TweenManager::LocalMoveSpline(GameObject* o, Path path, float d) {
    if (!o) {
        Log("Tweens: LocalMoveSpline without an object");
        return {};
    }
    return Start(Make<detail::PathTween>(o, std::move(path), true), d);
}

namespace {
// Value tweens may have no target. hasTarget is set only when there is an object to bind, so a
// tween made without one is not tied to any lifetime.
void Bind(TweenState& s, GameObject* target) {
    if (target) {
        s.hasTarget = true;
        s.target = target;
    }
}
}  // namespace

// Defines one To overload for a value type. T{} only fills the start value's place, as the getter
// supplies the real one when the tween starts.
#define BONBRIO_VALUE_TWEEN(T)                                                               \
    Tween TweenManager::To(std::function<T()> getter, std::function<void(T)> setter, T to,   \
                           float d, GameObject* target) {                                    \
        auto s = Make<detail::ValueTween<T>>(std::move(getter), std::move(setter), T{}, to); \
        Bind(*s, target);                                                                    \
        return Start(std::move(s), d);                                                       \
    }

// The colour type is written platform::Color because the plain name finds the Color member
// functions inside this class.
BONBRIO_VALUE_TWEEN(float)
BONBRIO_VALUE_TWEEN(Vec2)
BONBRIO_VALUE_TWEEN(Vec3)
BONBRIO_VALUE_TWEEN(platform::Color)
#undef BONBRIO_VALUE_TWEEN

Tween TweenManager::Value(float from, float to, float d, std::function<void(float)> setter,
                          GameObject* target) {
    // With no getter, from is the start value.
    auto s = Make<detail::ValueTween<float>>(nullptr, std::move(setter), from, to);
    Bind(*s, target);
    return Start(std::move(s), d);
}
Tween TweenManager::Value(Vec3 from, Vec3 to, float d, std::function<void(Vec3)> setter,
                          GameObject* target) {
    auto s = Make<detail::ValueTween<Vec3>>(nullptr, std::move(setter), from, to);
    Bind(*s, target);
    return Start(std::move(s), d);
}
Tween TweenManager::Value(platform::Color from, platform::Color to, float d,
                          std::function<void(platform::Color)> setter, GameObject* target) {
    auto s = Make<detail::ValueTween<platform::Color>>(nullptr, std::move(setter), from, to);
    Bind(*s, target);
    return Start(std::move(s), d);
}

Sequence TweenManager::NewSequence() {
    auto s = Make<SequenceState>();
    // Replaces the default ease that Make has just set. Start is not used, as the duration grows
    // while the sequence is built.
    s->ease = Ease::Linear;
    return Sequence(s);
}

int TweenManager::KillTweensOf(const GameObject* object, bool complete) {
    if (!object)
        return 0;
    Busy busy(busy_);
    int n = 0;
    // By index: a completion callback may start new tweens.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // A raw pointer to the state, not a reference to the list entry: a callback that makes a
        // tween can reallocate active_, but the state itself stays put.
        TweenState* s = active_[i].get();
        if (!s->parent && !s->killed)
            n += s->KillTargeting(object, complete);
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    // Without this, a callback that makes a tween could set off Compact through EnsureCapacity,
    // shrink active_ below n and leave the loop reading past its end.
    Busy busy(busy_);
    const std::size_t n = active_.size();  // not the ones its callbacks start
    for (std::size_t i = 0; i < n; ++i) {
        TweenState* s = active_[i].get();
        if (!s->parent)
            s->Kill(complete);
    }
}

bool TweenManager::IsTweening(const GameObject* object) const {
    if (!object)
        return false;
    for (auto& s : active_)
        if (Playing(*s) && s->Targets(object))
            return true;
    return false;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (auto& s : active_)
        if (Playing(*s))
            ++n;
    return n;
}

int TweenManager::EndingCount() const {
    int n = 0;
    // -1 is what SetLoops stores for any negative loop count.
    for (auto& s : active_)
        if (Playing(*s) && s->loops != -1 && !s->ambient)
            ++n;
    return n;
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate)
        return;
    const FrameTime& t = World::Current().time();
    Advance(t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::Advance(float scaledDt, float unscaledDt) {
    {
        Busy busy(busy_);
        // Tweens made during this pass start next frame.
        const std::size_t n = active_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The state stays in active_ (and alive) for the whole pass.
            TweenState* s = active_[i].get();
            if (s->parent || s->Stopped())
                continue;
            // Tested before paused, so a paused tween whose target has gone is cleared as well.
            if (!s->Alive()) {
                s->Kill(false);  // the target is gone: no callbacks
                continue;
            }
            if (s->paused)
                continue;
            const double step = s->unscaled ? unscaledDt : scaledDt;
            // A zero step is skipped only after the tween has begun. At time scale 0 a new tween
            // still gets its MoveTo, with a step of 0, until it begins.
            if (step <= 0 && s->begun)
                continue;
            s->MoveTo(s->pos + step, true);
        }
    }
    // The inner block has ended its Busy by now. A count still above 0 means that a callback of
    // another pass led here, and that pass still relies on its indexes.
    if (busy_ == 0)
        Compact();
}

// Keeps the order of the remaining tweens. Adopted children go as well, because their sequence
// drives them from then on; for a finished state this may drop the last owner, and its handles
// then expire.
void TweenManager::Compact() {
    std::erase_if(active_, [](const std::shared_ptr<TweenState>& s) {
        return s->parent != nullptr || s->Stopped();
    });
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
    // Passing false skips the jump to the end, so no completion callback runs on an object that is
    // being destroyed.
    KillTweensOf(&object, false);
}

}  // namespace platform
