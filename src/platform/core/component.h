#pragma once
// Behaviour attached to a GameObject. The world calls, in this order over a component's life:
// Awake (once, when first active), OnEnable, Start (once, before its first Update), Update and
// LateUpdate every frame while active and enabled, OnDisable, and OnDestroy.

#include <type_traits>

#include "platform/core/component_cast.h"
#include "platform/core/game_object.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"

namespace platform {

class World;

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    World& world() const { return owner_->world(); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
    // Destroy(component) was asked: lookups pass it over already, it goes at the end of the frame.
    bool IsDestroyPending() const { return removed_; }

    // Starts a routine owned by this component; it runs to its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend T* CastComponent(detail::CastTable& table, Component* c);
    GameObject* owner_ = nullptr;
    std::uint32_t class_ = 0;  // set when added, see component_cast.h
    bool updates_ = true;      // has an Update of its own (set when added)
    bool lateUpdates_ = true;  // has a LateUpdate of its own
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool removed_ = false;        // Destroy(component) requested
    bool destroyed_ = false;      // OnDestroy delivered
};

inline bool GameObject::IsRemoved(const Component* c) {
    return c->removed_;
}

template <class T>
T* CastComponent(detail::CastTable& table, Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        std::int32_t& offset = table.At(c->class_, detail::LookupTypeOf<U>());
        char* const bytes = reinterpret_cast<char*>(c);
        if (offset == detail::CastTable::kUnknown) {
            U* u = dynamic_cast<U*>(c);
            offset = u ? static_cast<std::int32_t>(reinterpret_cast<char*>(u) - bytes)
                       : detail::CastTable::kNone;
        }
        return offset == detail::CastTable::kNone ? nullptr : reinterpret_cast<U*>(bytes + offset);
    }
}

// The component as a T, or null; as a dynamic_cast answers, from this thread's cast table.
template <class T>
T* ComponentAs(Component* c) {
    return c ? CastComponent<T>(detail::CastTable::ThisThread(), c) : nullptr;
}

}  // namespace platform
