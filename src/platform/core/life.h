#pragma once
// Checked references: a Ref<T> turns null once its object is gone, so no caller ever holds a
// dangling pointer to a destroyed object or component.

#include <memory>

namespace platform {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at. The token outlives the object.
class Trackable {
  public:
    Trackable() : life_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { life_->alive = false; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

  private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: allow `Ref<T> r = nullptr`
    Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace platform
