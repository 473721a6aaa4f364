#pragma once
// An interface that a lower module declares and a one-instance controller of a higher module
// implements, so the lower module can call up without knowing the higher one. The controller
// names itself as the provider (`ProvideBy<Controller>()`, usually in its constructor);
// `Instance()` then gives the controller's `Instance()`, or null while there is none. A
// controller that is a SingletonBehaviour keeps its own `Instance()` with a using-declaration
// (`using SingletonBehaviour<Controller>::Instance;`), since it inherits both.
//
// What is stored is only which type provides the interface, fixed for the program and the same
// in every world; which object answers is the provider's own lookup.

#include <atomic>

namespace platform {

template <class I>
class ProvidedInterface {
  public:
    static I* Instance() {
        const Finder find = finder_.load(std::memory_order_acquire);
        return find ? find() : nullptr;
    }

    template <class T>
    static void ProvideBy() {
        finder_.store(&InstanceOf<T>, std::memory_order_release);
    }

  protected:
    ProvidedInterface() = default;
    ~ProvidedInterface() = default;

  private:
    using Finder = I* (*)();
    template <class T>
    static I* InstanceOf() {
        return T::Instance();
    }

    static inline std::atomic<Finder> finder_{nullptr};
};

}  // namespace platform
