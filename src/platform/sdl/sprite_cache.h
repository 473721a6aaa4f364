#pragma once
// Sprite pictures as textures of one renderer. SVG files are rasterised at the size they are
// drawn (rounded up to a size step, so a growing sprite makes a few textures, not one a frame);
// PNG files are loaded once. Textures not drawn for a while are dropped.
//
// SDL's software renderer is several times slower when it must scale or colour-modulate a
// picture, so for it the cache rasterises at the exact drawn size (a few new sizes per frame;
// beyond that the size step) and keeps tinted copies instead of modulating.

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
    SpriteCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
        SDL_Surface* pixels = nullptr;  // kept for tinting (software renderer only)
    };
    // The picture for a full-picture size of `drawW` x `drawH` pixels; null when the file
    // cannot be read (logged once per file).
    const Entry* Get(const Sprite& sprite, float drawW, float drawH);

    // Software renderer: a copy of the picture multiplied by `rgba` (0xRRGGBBAA), cached. Null
    // when there are no pixels to tint.
    SDL_Texture* Tinted(const Sprite& sprite, const Entry& base, std::uint32_t rgba);

    // Marks the start of a frame; drops textures unused for `keepFrames` frames now and then.
    void BeginFrame();
    std::size_t size() const { return entries_.size(); }

    static constexpr std::int64_t keepFrames = 180;
    // New exact-size rasters allowed per frame on the software renderer.
    static constexpr int exactPerFrame = 4;

  private:
    const Entry* Find(const std::string& file, int longSide);
    const Entry* Make(const Sprite& sprite, bool svg, int longSide);

    SDL_Renderer* renderer_;
    bool software_;
    int exactBudget_ = exactPerFrame;
    std::map<std::pair<std::string, int>, Entry> entries_;
    struct TintKey {
        std::string file;
        int width, height;
        std::uint32_t rgba;
        auto operator<=>(const TintKey&) const = default;
    };
    struct TintEntry {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    std::map<TintKey, TintEntry> tinted_;
    std::map<std::string, bool> failed_;
    std::int64_t frame_ = 0;
};

}  // namespace platform::sdl
