#include "platform/core/component_cast.h"

#include <atomic>

namespace platform::detail {

namespace {
// Numbers are shared by every thread; the tables they index are each thread's own.
std::atomic<std::uint32_t> g_classes{0};
std::atomic<std::uint32_t> g_lookups{0};
}  // namespace

std::uint32_t NewComponentClass() {
    return g_classes++;
}

std::uint32_t NewLookupType() {
    return g_lookups++;
}

std::int32_t& CastTable::Grow(std::uint32_t componentClass, std::uint32_t lookupType) {
    if (componentClass >= rows_.size())
        rows_.resize(componentClass + 1);
    auto& row = rows_[componentClass];
    if (lookupType >= row.size())
        row.resize(lookupType + 1, kUnknown);
    return row[lookupType];
}

}  // namespace platform::detail
