/*
 * Formats two 64-bit draws from the object's own generator as a 36-character lower-case
 * identifier, after overwriting the bits that mark its version and variant.
 */
#include "platform/core/guid.h"

#include <cstdio>
#include <random>

namespace platform {

GuidGenerator::GuidGenerator() {
    std::random_device rd;
    random_.Seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

std::string GuidGenerator::NewGuid() {
    std::uint64_t a = random_.NextU64(), b = random_.NextU64();
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    // 8-4-4-4-12 digits make 32, four hyphens bring it to 36, and the closing NUL needs the last
    // byte.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

}  // namespace platform
