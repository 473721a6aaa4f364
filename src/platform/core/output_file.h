#pragma once
// Writing a whole file so that it is either all there or not changed at all: the bytes go to a
// new file beside it, every write and the close are checked, and only a complete file is renamed
// over the old one. A full disk, a read-only folder or a vanished folder is reported, never a
// cut file. Where the name is a character device or a FIFO (/dev/stdout, /dev/full), the bytes
// are written into it directly, and the same checks apply; a block device or a socket is
// refused.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// False with a one-line reason (in *error) when the file could not be written whole.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The file `name` in `folder`, for names that come from a player or a file (the editor's level
// names, screenshots): only a plain name is taken, never one that leaves the folder. Nothing
// for an empty name, ".", "..", a name holding '/', '\\' or a control character, one starting
// with '.' (hidden, and the part files above) or '-', or one over 255 bytes.
std::optional<std::string> PathInFolder(const std::string& folder, std::string_view name);

}  // namespace platform
