#pragma once
// Natural pixel sizes of picture files, read from their headers without decoding them.

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

// The root <svg> element's width and height when both are absolute lengths (px, pt, pc, mm,
// cm, in or unitless); otherwise its viewBox, scaled to the one absolute length given. Nothing
// when the text is not an SVG or tells no size.
std::optional<Vec2> SvgPixelSize(std::string_view text);

// Width and height from a PNG's header chunk.
std::optional<Vec2> PngPixelSize(std::string_view bytes);

}  // namespace platform
