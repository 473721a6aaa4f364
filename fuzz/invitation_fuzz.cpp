// The social service's invitation answer: any text names friends or no one, never an empty
// identifier or one holding the separator.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/social.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    for (const auto& id : platform::InvitedFriends(answer))
        if (id.empty() || id.find(',') != std::string::npos)
            std::abort();
    return 0;
}
