#pragma once
// A picture: a resource path and the file behind it. The backend rasterises it at the pixel
// size it is drawn at (SVG) and caches the result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Sprite {
    std::string path;           // resource path, e.g. "Sprites/Blocks/Block#0"
    std::string file;           // file on disk (.svg or .png)
    Vec2 pixelSize{100, 100};   // natural size in pixels (an SVG's viewBox)
    float pixelsPerUnit = 100;  // world units = pixels / pixelsPerUnit
    // A stand-in for a picture that is not there (no file, or a refused path): drawn as a
    // magenta square of the size asked for, so the gap shows instead of a hole.
    bool missing = false;
    Vec2 worldSize() const { return pixelSize / pixelsPerUnit; }
};
using SpriteHandle = std::shared_ptr<const Sprite>;

// Pixels made at run time (raw images, e.g. a downloaded profile picture). RGBA, 8 bits each,
// rows top to bottom. Bump `version` after changing the pixels so backends upload them again.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};
using TextureHandle = std::shared_ptr<Texture>;

}  // namespace platform
