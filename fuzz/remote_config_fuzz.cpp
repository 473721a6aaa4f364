// The remote configuration's reader: any text is an object of key values or a reason, and
// every value reads as a number and as text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto values = platform::ParseRemoteConfigValues(text, &error);
    if (!values) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!values->is_object())
        std::abort();
    for (const auto& [key, value] : values->items()) {
        (void)key;
        (void)platform::RemoteValueAsInt64(&value);
        (void)platform::RemoteValueAsString(&value);
    }
    return 0;
}
