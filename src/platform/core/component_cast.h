#pragma once
// Finding a component by type without a dynamic_cast per component. Every component class gets
// a small number when its first instance is added, every looked-up type one when first looked
// up; the offset from a Component to the looked-up type (or "not one") is the same for every
// object of a class, so each thread works it out once per pair and reads it from a table after.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace platform {

class Component;

namespace detail {

std::uint32_t NewComponentClass();
std::uint32_t NewLookupType();

template <class T>
std::uint32_t ComponentClassOf() {
    static const std::uint32_t index = NewComponentClass();
    return index;
}
template <class T>
std::uint32_t LookupTypeOf() {
    static const std::uint32_t index = NewLookupType();
    return index;
}

// This thread's offsets, by component class and looked-up type. Worlds on other threads keep
// their own, so no lock is taken.
class CastTable {
  public:
    static constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNone = kUnknown + 1;

    static CastTable& ThisThread() {
        static thread_local CastTable table;
        return table;
    }
    std::int32_t& At(std::uint32_t componentClass, std::uint32_t lookupType) {
        if (componentClass < rows_.size())
            if (auto& row = rows_[componentClass]; lookupType < row.size())
                return row[lookupType];
        return Grow(componentClass, lookupType);
    }

  private:
    std::int32_t& Grow(std::uint32_t componentClass, std::uint32_t lookupType);
    std::vector<std::vector<std::int32_t>> rows_;
};

}  // namespace detail

// The component as a T (a class it derives from, or an interface it implements), else null.
// Defined in component.h.
template <class T>
T* CastComponent(detail::CastTable& table, Component* c);

}  // namespace platform
