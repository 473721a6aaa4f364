/*
 * Counts, cuts and cleans UTF-8 strings by code point. Counting and cutting rest on one rule, that
 * every byte which is not a continuation byte starts a code point, and they do not validate.
 * Sanitize does the checking, so text from outside should pass through it first.
 */
#include "platform/ui/utf8.h"

namespace platform::utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length in bytes of the well-formed sequence starting at s[i], or 0 when malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    // The lead byte alone sets the length. 0xC0 and 0xC1 could only start overlong forms, and
    // bytes above 0xF4 would exceed U+10FFFF.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (c < 0x80)
        n = 1;
    else if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k])))
            return 0;
    return n;
}

}  // namespace

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++n;
    return n;
}

std::size_t ByteOffset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i])))
            continue;
        // For "éa" and index 1, the lead byte of é uses up the index, its second byte is skipped,
        // and offset 2 is returned.
        if (index == 0)
            return i;
        --index;
    }
    return s.size();
}

std::string Prefix(std::string_view s, std::size_t count) {
    return std::string(s.substr(0, ByteOffset(s, count)));
}

void Erase(std::string& s, std::size_t index, std::size_t count) {
    const std::size_t from = ByteOffset(s, index);
    // Both offsets are taken before s changes. A count reaching past the end erases up to the end.
    const std::size_t to = ByteOffset(s, index + count);
    s.erase(from, to - from);
}

std::string Sanitize(std::string_view s, bool keepNewlines) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            // Only one byte is dropped, so a good character right after a broken lead byte
            // survives.
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control || (keepNewlines && c == '\n'))
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace platform::utf8
