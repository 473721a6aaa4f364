/*
 * Turns an RGB picture held in memory into the bytes of a PNG or a binary PPM and saves them. For
 * a PNG, the pixels are first laid out as scanlines, then wrapped in a zlib stream, then framed as
 * chunks that carry their own length and checksum. The PPM path needs none of this and puts the
 * pixels straight after a short text header.
 */
#include "synth/image.h"

#include <array>
#include <string>

#include "synth/wav.h"

namespace bonbrio::synth {

namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
    // The table is built on the first call and shared by later ones. Each entry is the CRC-32
    // remainder of one byte value, worked out low bit first, which is why Crc shifts right too.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = CrcTable()[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void PutBe32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// The CRC covers the tag and the body but not the length, so start is taken after the length is
// written. The tag must hold at least four characters.
void Chunk(Bytes& out, const char* tag, const Bytes& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    std::size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, Crc(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    Bytes raw;
    raw.reserve(std::size_t(image.height) * (1 + 3 * std::size_t(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.pixels[std::size_t(y) * image.width + x];
            raw.insert(raw.end(), {p.r, p.g, p.b});
        }
    }
    // zlib stream made of stored deflate blocks.
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        // A stored block keeps its length in 16 bits, so 70000 raw bytes become blocks of 65535
        // and 4465. The loop tests at the bottom so that empty input still yields one final block.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the raw bytes, not of the blocks. It is stored high byte first, unlike the block
    // lengths.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBe32(z, (b << 16) | a);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(image.width));
    PutBe32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> EncodePpm(const Image& image) {
    std::string head = "P6\n";
    head += std::to_string(image.width);
    head += ' ';
    head += std::to_string(image.height);
    head += "\n255\n";
    Bytes out(head.begin(), head.end());
    for (const Rgb& p : image.pixels) {
        out.insert(out.end(), {p.r, p.g, p.b});
    }
    return out;
}

bool WriteImage(const std::filesystem::path& path, const Image& image) {
    bool png = path.extension() == ".png";
    return WriteBytes(path, png ? EncodePng(image) : EncodePpm(image));
}

}  // namespace bonbrio::synth
