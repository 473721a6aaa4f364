#pragma once
// PNG encoding and decoding of run-time pictures (a profile picture kept in the data folder).
// Decoding takes bytes from outside the program: anything that is not a PNG, is cut short or
// names a picture larger than kMaxPngSide on a side gives nothing, never a crash.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/sprite.h"

namespace platform {

inline constexpr int kMaxPngSide = 4096;

// The texture's pixels as an 8-bit RGBA PNG; nothing (with a one-line reason in *error) for a
// texture without pixels or with fewer bytes than its size needs.
std::optional<std::string> EncodePng(const Texture& texture, std::string* error = nullptr);

// The picture as RGBA, whatever colour type the file uses; nothing (with a reason) otherwise.
std::optional<Texture> DecodePng(std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
