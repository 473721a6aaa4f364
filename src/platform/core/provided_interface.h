#pragma once
// An interface that a lower module declares and a one-instance controller of a higher module
// implements, so the lower module can call up without knowing the higher one. The controller
// names itself as the provider (`ProvideBy<Controller>()`, usually in its constructor);
// `Instance()` then gives the controller's `Instance()` of the current world (`Instance(world)`
// of a given one), or null while there is none. A controller that is a SingletonBehaviour keeps
// its own `Instance()` with a using-declaration (`using
// SingletonBehaviour<Controller>::Instance;`), since it inherits both.
//
// What is stored is only which type provides the interface, fixed for the program and the same
// in every world; which object answers is the provider's own lookup, kept with its world.

#include <atomic>

namespace platform {

class World;

template <class I>
class ProvidedInterface {
  public:
    static I* Instance() {
        const Provider* p = provider_.load(std::memory_order_acquire);
        return p ? p->current() : nullptr;
    }
    static I* Instance(World& world) {
        const Provider* p = provider_.load(std::memory_order_acquire);
        return p ? p->of(world) : nullptr;
    }

    template <class T>
    static void ProvideBy() {
        provider_.store(&kProviderOf<T>, std::memory_order_release);
    }

  protected:
    ProvidedInterface() = default;
    ~ProvidedInterface() = default;

  private:
    struct Provider {
        I* (*current)();
        I* (*of)(World&);
    };
    template <class T>
    static constexpr Provider kProviderOf{[]() -> I* { return T::Instance(); },
                                          [](World& world) -> I* { return T::Instance(world); }};

    static inline std::atomic<const Provider*> provider_{nullptr};
};

}  // namespace platform
