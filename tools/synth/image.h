// A plain RGB picture and the two formats the spectrogram is written in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bonbrio::synth {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, top row first

    Image(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Rgb& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
};

std::vector<std::uint8_t> EncodePng(const Image& image);  // uncompressed deflate, still valid
std::vector<std::uint8_t> EncodePpm(const Image& image);  // binary P6
// Picks the format from the extension (.png, otherwise PPM).
bool WriteImage(const std::filesystem::path& path, const Image& image);

}  // namespace bonbrio::synth
