/*
 * Finds or makes the texture for a sprite at its drawn size and ages out the ones no longer asked
 * for. Get picks a raster size, looks it up with Find and calls Make on a miss; Tinted derives
 * coloured copies from the pixels Make keeps for the software renderer. BeginFrame must run once a
 * frame, as it advances the clock behind every lastUsed and refills the budget of exact rasters.
 * The cache owns its textures, so it has to go before the renderer does.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/resources/image_size.h"

namespace platform::sdl {

namespace {

// Only `s` is lowered, so `suffix` must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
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
    // Each doubling of size is split into 8 steps. For 300: octave 8, step 1 << 5 = 32, 300 / 32 =
    // 9.4 rounds up to 10, so 320. The 1e-4 keeps float noise just above a step, such as 320.001,
    // from jumping to the next one.
    const int octave = static_cast<int>(std::floor(std::log2(clamped)));
    const int step = std::max(1, 1 << std::max(0, octave - 3));
    const int size = static_cast<int>(std::ceil(clamped / static_cast<float>(step) - 1e-4f)) * step;
    return std::min(size, 4096);
}

SDL_Surface* RasterizeSvg(const std::string& file, int width, int height) {
    // Read as any outside file is (bounded, never a FIFO), and sized by us first: SDL_image
    // keeps (leaks) what it parsed of an SVG without a size.
    InputFault fault;
    const auto text = ReadInputFile(file, &fault, 16u << 20);
    if (!text) {
        SDL_SetError("%s", fault.reason.c_str());
        return nullptr;
    }
    if (!SvgPixelSize(*text)) {
        SDL_SetError("no picture size in the SVG");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    if (!rw)
        return nullptr;
    // Only one dimension is passed on, so the other follows from the aspect; width wins when both
    // are given. The stream reads straight from `text`, which must live until it is closed.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, width > 0 ? 0 : height);
    SDL_RWclose(rw);
    return s;
}

SpriteCache::~SpriteCache() {
    for (auto& [key, e] : entries_) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
        if (e.pixels)
            SDL_FreeSurface(e.pixels);
    }
    for (auto& [key, t] : tinted_)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
}

void SpriteCache::BeginFrame() {
    ++frame_;
    exactBudget_ = exactPerFrame;
    // Sweeps only on every 60th frame, so a picture last used on frame 100 goes at 300, the first
    // sweep more than keepFrames later. Pointers from Get can dangle after this call; fetch them
    // anew each frame.
    if (frame_ % 60 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels)
                SDL_FreeSurface(it->second.pixels);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Tints follow colour animations, so they go sooner.
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        if (frame_ - it->second.lastUsed > 30) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
}

const SpriteCache::Entry* SpriteCache::Find(const std::string& file, int longSide) {
    auto it = entries_.find(std::make_pair(file, longSide));
    if (it == entries_.end())
        return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

// Call only after Find has missed the same key: storing over an entry would lose its texture. Any
// failure marks the file in failed_, which is never cleared, so Get stops trying it at every size.
const SpriteCache::Entry* SpriteCache::Make(const Sprite& sprite, bool svg, int longSide) {
    const bool wide = sprite.pixelSize.x >= sprite.pixelSize.y;
    SDL_Surface* surface = svg ? RasterizeSvg(sprite.file, wide ? longSide : 0, wide ? 0 : longSide)
                               : IMG_Load(sprite.file.c_str());
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        Log("Sprite " + sprite.path + ": cannot draw " + sprite.file + " (" +
            (surface ? SDL_GetError() : IMG_GetError()) + ")");
        failed_[sprite.file] = true;
        if (surface)
            SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry e{texture, surface->w, surface->h, frame_, nullptr};
    // RGBA32 means bytes in the order R, G, B, A on any machine, which Tinted's byte loop relies
    // on.
    if (software_)
        e.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return &(entries_[std::make_pair(sprite.file, longSide)] = e);
}

const SpriteCache::Entry* SpriteCache::Get(const Sprite& sprite, float drawW, float drawH) {
    if (sprite.file.empty() || failed_.count(sprite.file))
        return nullptr;
    const bool svg = EndsWith(sprite.file, ".svg");
    if (!svg) {  // PNG: its own size, scaled when drawn
        if (const Entry* e = Find(sprite.file, 0))
            return e;
        return Make(sprite, false, 0);
    }
    // The raster's longer side for the larger of the two stretch factors.
    const float natW = std::max(1.0f, sprite.pixelSize.x);
    const float natH = std::max(1.0f, sprite.pixelSize.y);
    // A 100 x 50 picture drawn at 200 x 150 stretches by 2 and 3; taking 3 gives a longer side of
    // 300, enough for both directions. Negative sizes count by their magnitude.
    const float k = std::max(std::abs(drawW) / natW, std::abs(drawH) / natH);
    const float longSide = std::min(4096.0f, k * std::max(natW, natH));
    if (software_) {
        const int exact = std::max(1, static_cast<int>(std::lround(longSide)));
        if (const Entry* e = Find(sprite.file, exact))
            return e;
        // Exact hits are free; only new exact rasters use the budget. Once it is spent the size
        // step serves instead, and a sprite that keeps its size can get its exact raster on a
        // later frame.
        if (exactBudget_ > 0) {
            --exactBudget_;
            return Make(sprite, true, exact);
        }
    }
    const int step = RasterStep(longSide);
    if (const Entry* e = Find(sprite.file, step))
        return e;
    return Make(sprite, true, step);
}

SDL_Texture* SpriteCache::Tinted(const Sprite& sprite, const Entry& base, std::uint32_t rgba) {
    if (!base.pixels)
        return nullptr;
    TintKey key{sprite.file, base.width, base.height, rgba};
    auto it = tinted_.find(key);
    if (it != tinted_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Surface* copy = SDL_DuplicateSurface(base.pixels);
    if (!copy)
        return nullptr;
    // In the byte order of the pixels, so m[x & 3] picks the matching channel, alpha included.
    const unsigned m[4] = {rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff};
    for (int y = 0; y < copy->h; ++y) {
        auto* p = static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch;
        // Adding 127 rounds to nearest: 3 * 128 gives 511 / 255 = 2, where plain division would
        // give 1. A factor of 255 leaves the byte as it was.
        for (int x = 0; x < copy->w * 4; ++x)
            p[x] = static_cast<Uint8>((p[x] * m[x & 3] + 127) / 255);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, copy);
    SDL_FreeSurface(copy);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // Stored even when null, so a failed upload is not repeated while this tint stays in use.
    tinted_[key] = {t, frame_};
    return t;
}

}  // namespace platform::sdl
