#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.h"

namespace platform::sdl {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}

}  // namespace

int RasterStep(float pixels) {
    if (!(pixels > 8))  // also catches NaN
        return 8;
    const float clamped = std::min(pixels, 4096.0f);
    const int octave = static_cast<int>(std::floor(std::log2(clamped)));
    const int step = std::max(1, 1 << std::max(0, octave - 3));
    const int size = static_cast<int>(std::ceil(clamped / static_cast<float>(step) - 1e-4f)) * step;
    return std::min(size, 4096);
}

SDL_Surface* RasterizeSvg(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw)
        return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, width > 0 ? 0 : height);
    SDL_RWclose(rw);
    return s;
}

SpriteCache::~SpriteCache() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

void SpriteCache::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const SpriteCache::Entry* SpriteCache::Get(const Sprite& sprite, float drawW, float drawH) {
    if (sprite.file.empty() || failed_.count(sprite.file))
        return nullptr;
    const bool svg = EndsWith(sprite.file, ".svg");
    int longSide = 0;  // PNG: its own size
    if (svg) {
        // The raster's longer side for the larger of the two stretch factors.
        const float natW = std::max(1.0f, sprite.pixelSize.x);
        const float natH = std::max(1.0f, sprite.pixelSize.y);
        const float k = std::max(std::abs(drawW) / natW, std::abs(drawH) / natH);
        longSide = RasterStep(k * std::max(natW, natH));
    }
    auto key = std::make_pair(sprite.file, longSide);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const bool wide = sprite.pixelSize.x >= sprite.pixelSize.y;
    SDL_Surface* surface = svg ? RasterizeSvg(sprite.file, wide ? longSide : 0, wide ? 0 : longSide)
                               : IMG_Load(sprite.file.c_str());
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        Log("Sprite " + sprite.path + ": cannot draw " + sprite.file + " (" + SDL_GetError() + ")");
        failed_[sprite.file] = true;
        if (surface)
            SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry e{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    return &(entries_[key] = e);
}

}  // namespace platform::sdl
