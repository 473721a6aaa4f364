#pragma once
// Draws a DrawList with one SDL renderer. The list's coordinates are screen pixels of the game
// area (origin bottom left, y up); `area` says where that area lies in the renderer's output.
// Sprites, texts and raw textures are cached per renderer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class FrameRenderer {
  public:
    // `fontDirs` are searched for the DejaVu fonts before the system's folder.
    explicit FrameRenderer(SDL_Renderer* renderer, std::vector<std::string> fontDirs = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Clears the output (bars black, the area in the list's clear colour) and draws the list.
    // `screenW` x `screenH` is the size of the screen the list was built for; it is stretched
    // over `area`.
    void Draw(const DrawList& list, int screenW, int screenH, const PixelRect& area);

    FontLibrary& fonts() { return fonts_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // True for SDL's software renderer, where per-draw colour modulation is slow.
    bool software() const { return software_; }

    std::size_t cachedSprites() const { return sprites_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

  private:
    struct Mapping;
    void DrawQuad(const DrawCommand& c, const Mapping& m);
    void DrawText(const DrawCommand& c, const Mapping& m);
    SDL_Texture* RawTexture(const TextureHandle& t);
    void SetClip(const DrawCommand& c, const Mapping& m);
    void Blit(SDL_Texture* t, int texW, int texH, const DrawCommand& c, const Mapping& m);

    SDL_Renderer* renderer_;
    bool software_ = false;
    FontLibrary fonts_;
    SpriteCache sprites_;
    TextCache texts_;
    SDL_Texture* white_ = nullptr;  // 1x1, for rotated rectangles

    struct RawEntry {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    std::map<const Texture*, RawEntry> raw_;
    std::int64_t frame_ = 0;
    bool clipped_ = false;
    PixelRect clip_;
};

}  // namespace platform::sdl
