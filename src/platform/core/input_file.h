#pragma once
// Reading files that come from outside the program: levels, scenarios, the remote
// configuration, the notification record, the editor's files, a service's answers kept on disk.
// A file is read only when it is a regular file of at most kMaxInputFileBytes; a folder, a
// device, a FIFO or a link to one is refused without reading a byte, so nothing can make a read
// block or run without end. Nothing here throws.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/json.h"

namespace platform {

inline constexpr std::size_t kMaxInputFileBytes = std::size_t{1} << 20;

// Why a read gave nothing; `missing` tells "no file there" (often no fault at all) from the rest.
struct InputFault {
    bool missing = false;
    std::string reason;  // one line, e.g. "not a regular file", "larger than 1 MiB"
};

// The bytes of the file, or nothing and the fault.
std::optional<std::string> ReadInputFile(const std::string& path, InputFault* fault = nullptr,
                                         std::size_t maxBytes = kMaxInputFileBytes);

// As ReadInputFile, parsed with ParseJson: a NUL byte, nesting past kMaxJsonDepth or text that
// is not JSON refuses the whole file.
std::optional<Json> ReadJsonFile(const std::string& path, InputFault* fault = nullptr);

}  // namespace platform
