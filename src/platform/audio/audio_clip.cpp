/*
 * Turns WAV files into clips that hold a name, a path and header facts but no samples.
 * AudioClipLoader::Load resolves a resource path and hands the file to LoadAudioClipFile, which
 * relies on ReadWavInfo to walk the chunks. Failures are logged and come back as null; they are
 * not cached, so a later Load of the same path tries again.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "platform/core/log.h"

namespace platform {

namespace {

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 gives
// 44100. The casts come before the shifts so that a high top byte does not shift into the sign bit
// of an int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error)
        *error = why;
    return std::nullopt;
}

std::string BaseName(const std::string& file) {
    const auto slash = file.find_last_of("/\\");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // A dot in first place does not start an extension: ".wav" stays as it is, while
    // "sfx/click.wav" becomes "click".
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string* error) {
    // Opened at the end so that tellg gives the file size, which bounds the chunk walk below.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return Fail(error, "cannot open the file");
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()))
        return Fail(error, "too short for a WAV header");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    WavInfo info;
    bool haveFormat = false, haveData = false;
    std::uint64_t pos = 12;
    // The format and data chunks are accepted in either order and other chunks are stepped over.
    // The walk ends once both are found or no full chunk header fits in the rest of the file.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
            break;
        const std::uint64_t size = U32(head.data() + 4);
        // The loop condition keeps body within fileSize, so the subtraction for dataBytes cannot
        // wrap.
        const std::uint64_t body = pos + 8;
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > fileSize)
                return Fail(error, "format chunk too short");
            std::array<unsigned char, 26> fmt{};
            // The basic fields take 16 bytes; the extensible form also needs bytes 24 and 25,
            // hence the limit of 26.
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, fmt.size()));
            if (!in.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(want)))
                return Fail(error, "format chunk too short");
            info.format = U16(fmt.data());
            info.channels = U16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
            info.blockAlign = U16(fmt.data() + 12);
            info.bitsPerSample = U16(fmt.data() + 14);
            int sampleFormat = info.format;
            if (info.format == 0xFFFE) {
                if (want < 26)
                    return Fail(error, "extensible format chunk too short");
                sampleFormat = U16(fmt.data() + 24);  // first bytes of the sub-format id
            }
            if (sampleFormat != 1 && sampleFormat != 3)
                return Fail(error, "samples are neither PCM nor float");
            // Later divisions rely on a nonzero frame size and rate. A rate too large for int
            // turns negative in the cast and is refused here too.
            if (info.channels <= 0 || info.sampleRate <= 0 || info.blockAlign <= 0)
                return Fail(error, "format chunk has zero channels, rate or frame size");
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // A cut-off file (or a streamed size of 0xFFFFFFFF) holds only what is there.
            info.dataBytes = std::min(size, fileSize - body);
            haveData = true;
        }
        // A chunk at 36 with size 5 has its body at 44 and the next chunk at 50. The sum is
        // 64-bit, so even the largest size moves pos forward.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat)
        return Fail(error, "no format chunk");
    if (!haveData)
        return Fail(error, "no data chunk");
    // Whole frames only: 10 bytes at 4 per frame count as 2.
    info.frames = info.dataBytes / static_cast<std::uint64_t>(info.blockAlign);
    info.duration = static_cast<double>(info.frames) / info.sampleRate;
    return info;
}

AudioClipHandle LoadAudioClipFile(const std::string& file, std::string name) {
    std::string why;
    auto info = ReadWavInfo(file, &why);
    if (!info) {
        Log("audio: cannot load " + file + ": " + why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name.empty() ? BaseName(file) : std::move(name);
    clip->file = file;
    clip->duration = static_cast<float>(info->duration);
    clip->wav = *info;
    return clip;
}

AudioClipHandle AudioClipLoader::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end())
        return it->second;
    auto file = resolver_ ? resolver_(path) : std::nullopt;
    if (!file) {
        Log("audio: no sound at " + path);
        return nullptr;
    }
    // Named after the resource path, as the resolved file on disk may be called something else.
    auto clip = LoadAudioClipFile(*file, BaseName(path));
    if (clip)
        cache_[path] = clip;
    return clip;
}

}  // namespace platform
