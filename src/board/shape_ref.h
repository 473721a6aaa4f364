#pragma once
// A checked reference to a board piece: it reads null once the piece's component is gone, the
// way a destroyed scene object compares to none.

#include <cstddef>

#include "board/ishape.h"
#include "platform/core/component.h"

namespace bonbrio {

class ShapeRef {
  public:
    ShapeRef() = default;
    ShapeRef(std::nullptr_t) {}  // NOLINT: allow `ShapeRef r = nullptr`
    ShapeRef(IShape* shape)      // NOLINT: a piece converts to its reference
        : shape_(shape), life_(shape ? shape->AsComponent() : nullptr) {}

    IShape* get() const { return life_ ? shape_ : nullptr; }
    IShape* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ShapeRef& o) const { return get() == o.get(); }
    bool operator==(const IShape* o) const { return get() == o; }
    void reset() { *this = ShapeRef(); }

  private:
    IShape* shape_ = nullptr;
    platform::Ref<platform::Component> life_;
};

}  // namespace bonbrio
