#pragma once
// Base of the one-instance controllers: `Instance()` gives the component of the current world
// (`Instance(world)` of a given one). "One" is one per world: each world keeps its own, so
// games side by side never see each other's controllers. A second component of the same kind
// that wakes in a world whose instance still exists removes itself (only the component, never
// its object), and `Instance()` keeps pointing at the first.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/world.h"

namespace platform {

template <class T>
class SingletonBehaviour : public Component {
  public:
    static T* Instance() { return World::HasCurrent() ? Instance(World::Current()) : nullptr; }
    static T* Instance(World& world) { return world.Local<Slot>().instance.get(); }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override {
        Ref<T>& instance = world().template Local<Slot>().instance;
        if (instance && instance.get() != static_cast<T*>(this)) {
            world().Destroy(this);
            return;
        }
        instance = Ref<T>(static_cast<T*>(this));
        OnSingletonAwake();
    }

  protected:
    // Awake of the instance that won; the removed copy never gets here.
    virtual void OnSingletonAwake() {}

  private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace platform
