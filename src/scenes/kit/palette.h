#pragma once
// The colours the scenes letter their screens in, so every panel reads alike.

#include "platform/core/math.h"

namespace bonbrio::kit {

inline constexpr platform::Color kInk = platform::Color::Hex(0x4a1838);       // body text
inline constexpr platform::Color kGold = platform::Color::Hex(0xffd23f);      // amounts, titles
inline constexpr platform::Color kPinkDeep = platform::Color::Hex(0x8c1f55);  // emphasis

}  // namespace bonbrio::kit
