// 16-bit PCM WAV files: what the game's audio loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "synth/kit.h"

namespace bonbrio::synth {

using Bytes = std::vector<std::uint8_t>;

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    Buffer samples;  // interleaved, full scale [-1, 1]
};

// Mono 16-bit PCM; samples outside [-1, 1] are clamped.
Bytes EncodeWav(const Buffer& mono, int sampleRate = kSampleRate);
// Reads 16-bit PCM (any channel count), skipping chunks it does not know; nothing on bad input.
std::optional<WavData> DecodeWav(const Bytes& bytes);

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
std::optional<Bytes> ReadBytes(const std::filesystem::path& path);

}  // namespace bonbrio::synth
