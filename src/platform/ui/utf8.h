#pragma once
// UTF-8 helpers for text fields: positions are counted in code points, never in bytes, so an
// edit never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// Number of code points.
std::size_t Length(std::string_view s);
// Byte offset of code point `index` (the size of s when index is past the end).
std::size_t ByteOffset(std::string_view s, std::size_t index);
// The first `count` code points.
std::string Prefix(std::string_view s, std::size_t count);
// Erases `count` code points starting at code point `index`.
void Erase(std::string& s, std::size_t index, std::size_t count = 1);
// Drops malformed bytes and control characters (below U+0020, and DEL); keeps '\n' when asked.
std::string Sanitize(std::string_view s, bool keepNewlines);

}  // namespace platform::utf8
