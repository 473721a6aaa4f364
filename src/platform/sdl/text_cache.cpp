/*
 * Renders styled, possibly multi-line texts into one texture each and reuses them while they are
 * asked for. On a miss, Get measures the laid-out lines, draws them on a transparent surface with
 * BlitLines, outline first and fill on top, then uploads the result. BeginFrame must run once a
 * frame, since its counter is what lastUsed is compared with. The entries own their textures, so
 * the cache has to go before its renderer.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/fonts.h"

namespace platform::sdl {

namespace {

SDL_Color ToSdl(std::uint32_t rgb, Uint8 a = 255) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            a};
}

// Draws the lines onto `target`, each aligned inside the block; `inset` shifts them right/down.
// Alignment uses the plain font's widths, so an outlined pass lines up with the fill pass.
void BlitLines(TTF_Font* font, TTF_Font* plain, FontLibrary& fonts,
               const std::vector<std::string>& lines, SDL_Color color, TextAlign align,
               int blockWidth, int skip, int inset, SDL_Surface* target, bool blend) {
    int y = 0;
    for (const auto& line : lines) {
        // SDL_ttf makes no surface for an empty string, but `y` still moves on, so blank lines
        // keep their height.
        if (!line.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), color)) {
                const int w = fonts.LineWidth(plain, line);
                int x = 0;
                if (align == TextAlign::Center)
                    x = (blockWidth - w) / 2;
                else if (align == TextAlign::Right)
                    x = blockWidth - w;
                // Without blending, colour and alpha are copied as they are; blending onto the
                // clear surface would darken the soft glyph edges. The fill blends only when an
                // outline lies beneath it.
                SDL_SetSurfaceBlendMode(s, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_Rect dst{x + inset, y + inset, s->w, s->h};
                SDL_BlitSurface(s, nullptr, target, &dst);
                SDL_FreeSurface(s);
            }
        }
        y += skip;
    }
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

void TextCache::BeginFrame() {
    ++frame_;
    // A text last used on frame 100 goes at 240, the first sweep more than keepFrames later.
    // Pointers from Get may dangle from then on.
    if (frame_ % 30 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const TextCache::Entry* TextCache::Get(const std::string& text, const TextStyle& style) {
    auto key = std::make_pair(text, style);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.Get(style.pixels, style.bold);
    // Nothing is stored here, so the next call asks for the font again.
    if (!font)
        return nullptr;
    Entry e;
    e.lastUsed = frame_;
    const auto lines = fonts_.Layout(font, text, style.wrapWidth);
    int blockW = 0;
    for (const auto& l : lines)
        blockW = std::max(blockW, fonts_.LineWidth(font, l));
    const int skip = TTF_FontLineSkip(font);
    // Three lines with a skip of 40 and a font height of 38 take 2 * 40 + 38 = 118 pixels.
    const int blockH = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    const int pad = style.outline;
    e.width = blockW + 2 * pad;
    e.height = blockH + 2 * pad;
    if (blockW > 0) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, e.width, e.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            SDL_FillRect(surface, nullptr, 0);
            if (pad > 0) {
                if (TTF_Font* outlined = fonts_.Get(style.pixels, style.bold, pad)) {
                    const std::uint32_t o = style.outlineRgba;
                    // The shift turns 0xRRGGBBAA into the 0xRRGGBB ToSdl expects; the low byte
                    // goes in as alpha. This pass has no inset because outlined glyphs already
                    // extend `pad` pixels on each side, while the fill is moved in by `pad`.
                    BlitLines(outlined, font, fonts_, lines, ToSdl(o >> 8, static_cast<Uint8>(o)),
                              style.align, blockW, skip, 0, surface, false);
                }
            }
            BlitLines(font, font, fonts_, lines, ToSdl(style.rgb), style.align, blockW, skip, pad,
                      surface, pad > 0);
            e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // Stored with or without a texture, so blank texts keep their measured size and failed uploads
    // are not retried until the entry ages out.
    return &(entries_[key] = e);
}

}  // namespace platform::sdl
