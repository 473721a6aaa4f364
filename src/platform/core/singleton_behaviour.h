#pragma once
// Base of the one-instance controllers: `Instance()` gives the component. A second component of
// the same kind that wakes while the first exists removes itself (only the component, never
// its object), and `Instance()` keeps pointing at the first.

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace platform {

template <class T>
class SingletonBehaviour : public Component {
  public:
    static T* Instance() { return instance_.get(); }
    static bool HasInstance() { return static_cast<bool>(instance_); }

    void Awake() override {
        if (instance_ && instance_.get() != static_cast<T*>(this)) {
            world().Destroy(this);
            return;
        }
        instance_ = Ref<T>(static_cast<T*>(this));
        OnSingletonAwake();
    }

  protected:
    // Awake of the instance that won; the removed copy never gets here.
    virtual void OnSingletonAwake() {}

  private:
    static inline Ref<T> instance_;
};

}  // namespace platform
