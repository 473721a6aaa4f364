#pragma once
// Texts as textures of one renderer, keyed by everything that changes their pixels (text, size,
// weight, colour, outline, wrap width, alignment). Unused ones are dropped after a while.

#include <cstdint>
#include <map>
#include <string>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class FontLibrary;

struct TextStyle {
    int pixels = 32;
    bool bold = false;
    std::uint32_t rgb = 0xffffff;  // 0xRRGGBB; opacity is applied when drawing
    int outline = 0;               // pixels
    std::uint32_t outlineRgba = 0x000000ff;
    int wrapWidth = 0;  // 0 = only at newlines
    TextAlign align = TextAlign::Center;
    auto operator<=>(const TextStyle&) const = default;
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null for a text with no visible pixels
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    const Entry* Get(const std::string& text, const TextStyle& style);

    void BeginFrame();
    std::size_t size() const { return entries_.size(); }
    static constexpr std::int64_t keepFrames = 120;

  private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<std::pair<std::string, TextStyle>, Entry> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace platform::sdl
