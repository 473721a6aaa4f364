// The level reader: any text is a level or one fault line, and what it reads writes back to
// the same level.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const auto level = bonbrio::ParseLevel(text, &fault);
    if (!level) {
        if (fault.empty() || fault.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    const auto again = bonbrio::ParseLevel(bonbrio::WriteLevelJson(*level), &fault);
    if (!again || !(*again == *level))
        std::abort();
    return 0;
}
