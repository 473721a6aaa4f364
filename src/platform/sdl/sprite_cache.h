#pragma once
// Sprite pictures as textures of one renderer. SVG files are rasterised at the size they are
// drawn (rounded up to a size step, so a growing sprite makes a few textures, not one a frame);
// PNG files are loaded once. Textures not drawn for a while are dropped.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform::sdl {

// The raster size (pixels of the longer side) used for a picture drawn `pixels` long: at least
// `pixels`, at most 1/8 octave larger, between 8 and 4096.
int RasterStep(float pixels);

// Rasterises an SVG file `width` pixels wide, or `height` high when width is 0, keeping its
// aspect (RGBA). Null on failure.
SDL_Surface* RasterizeSvg(const std::string& file, int width, int height);

class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    // The picture for a full-picture size of `drawW` x `drawH` pixels; null when the file
    // cannot be read (logged once per file).
    const Entry* Get(const Sprite& sprite, float drawW, float drawH);

    // Marks the start of a frame; drops textures unused for `keepFrames` frames now and then.
    void BeginFrame();
    std::size_t size() const { return entries_.size(); }

    static constexpr std::int64_t keepFrames = 180;

  private:
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    std::map<std::string, bool> failed_;
    std::int64_t frame_ = 0;
};

}  // namespace platform::sdl
