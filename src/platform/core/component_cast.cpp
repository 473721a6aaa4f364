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

}  // namespace platform::detail
