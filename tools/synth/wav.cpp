/*
 * Converts between float sample buffers and 16-bit PCM WAV bytes in memory, and separately moves
 * raw bytes to and from disk. Encoding appends a fixed 44-byte header and then the samples through
 * the little-endian Put helpers. Decoding walks the chunk list with the matching Get helpers,
 * which do no bounds checks, so the caller must prove the range first.
 */
#include "synth/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

namespace bonbrio::synth {

namespace {

void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Low byte first: 0x01020304 is stored as 04 03 02 01.
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Byte by byte: g++ 12 at -O3 warns falsely about inserting a range into a reserved vector.
void PutTag(Bytes& out, std::string_view tag) {
    for (char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagAt(const Bytes& b, std::size_t at, std::string_view tag) {
    // The size test must come first, as it keeps the four-character comparison inside the buffer.
    return at + 4 <= b.size() && std::equal(tag.begin(), tag.end(), b.begin() + at);
}

}  // namespace

Bytes EncodeWav(const Buffer& mono, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(mono.size() * 2);
    Bytes out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);   // block align
    Put16(out, 16);  // bits per sample
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float x : mono) {
        // Clamping before the cast keeps loud samples from wrapping; 0.5 becomes 16383.5, rounds
        // to 16384 and is stored as 00 40.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

std::optional<WavData> DecodeWav(const Bytes& b) {
    if (b.size() < 12 || !TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) {
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = Get32(b, at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, whereas
        // body + size could where size_t is 32 bits.
        if (size > b.size() - body) {
            return std::nullopt;
        }
        if (TagAt(b, at, "fmt ")) {
            if (size < 16 || Get16(b, body) != 1 || Get16(b, body + 14) != 16) {
                return std::nullopt;  // only 16-bit PCM
            }
            wav.channels = Get16(b, body + 2);
            wav.sampleRate = static_cast<int>(Get32(b, body + 4));
            haveFormat = wav.channels > 0 && wav.sampleRate > 0;
        } else if (TagAt(b, at, "data")) {
            // The format chunk has to precede the data.
            if (!haveFormat) {
                return std::nullopt;
            }
            // Counts samples across all channels; an odd last byte is dropped.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                auto v = static_cast<std::int16_t>(Get16(b, body + 2 * i));
                wav.samples[i] = static_cast<float>(v) / 32767.0f;
            }
            return wav;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<Bytes> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Stream buffer iterators keep whitespace bytes; an empty file yields an empty vector, not
    // nullopt.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bonbrio::synth
