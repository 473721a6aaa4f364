/*
 * Draws a DrawList with an SDL renderer, mapping screen coordinates with y up into an output area
 * with y down. Draw clears the output and then takes the commands in list order, so later ones
 * cover earlier ones; each gets its clip from SetClip and goes to DrawText or DrawQuad, and
 * textured quads end in Blit. Sprites and texts come from their caches, raw images from raw_, and
 * all three are told of the new frame through Draw. clip_ and clipped_ mirror the clip last
 * chosen, so a change made directly in SDL during the loop would go unnoticed.
 */
#include "platform/sdl/frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace platform::sdl {

namespace {

Uint8 Channel(float v) {
    // Clamped first, because a value outside 0 to 1 would not fit in a byte; 0.5 becomes 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgb(const Color& c) {
    return (std::uint32_t{Channel(c.r)} << 16) | (std::uint32_t{Channel(c.g)} << 8) | Channel(c.b);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not overlap give a width or height of 0, never a negative one, which is
    // what Draw tests to skip a command.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0)
        return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

std::uint32_t Rgba(const Color& c) {
    // Alpha goes in the lowest byte: opaque (1, 0.5, 0) is 0xFF8000 from Rgb and 0xFF8000FF here.
    return (Rgb(c) << 8) | Channel(c.a);
}

}  // namespace

// Screen pixels (y up) to output pixels (y down).
struct FrameRenderer::Mapping {
    float sx = 1, sy = 1;
    float ox = 0, oy = 0;
    float screenH = 0;
    PixelRect area;
    float X(float x) const { return ox + x * sx; }
    // For a screen 100 high shown in an area at y 10 with height 200, sy is 2: the screen's top
    // edge, 100, lands on 10 and its bottom edge, 0, on 210.
    float Y(float y) const { return oy + (screenH - y) * sy; }
};

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::vector<std::string> fontDirs)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      fonts_(std::move(fontDirs)),
      sprites_(renderer, software_),
      texts_(renderer, fonts_) {
    // One white pixel, stretched and coloured by Blit, stands for rotated rectangles, since SDL's
    // rectangle fill cannot turn.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint8 px[4] = {255, 255, 255, 255};
        SDL_UpdateTexture(white_, nullptr, px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

FrameRenderer::~FrameRenderer() {
    // These textures belong to the renderer passed in, so it must still exist when this runs.
    for (auto& [key, e] : raw_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    if (white_)
        SDL_DestroyTexture(white_);
}

void FrameRenderer::Draw(const DrawList& list, int screenW, int screenH, const PixelRect& area) {
    ++frame_;
    sprites_.BeginFrame();
    texts_.BeginFrame();
    // Every 60th frame, raw images unused for more than 120 frames are dropped, so a texture goes
    // 121 to 180 frames after its last use.
    if (frame_ % 60 == 0)
        std::erase_if(raw_, [&](auto& kv) {
            if (frame_ - kv.second.lastUsed <= 120)
                return false;
            if (kv.second.texture)
                SDL_DestroyTexture(kv.second.texture);
            return true;
        });

    Mapping m;
    // An empty screen gets a scale of 1 instead of a division by zero.
    m.sx = screenW > 0 ? static_cast<float>(area.w) / static_cast<float>(screenW) : 1;
    m.sy = screenH > 0 ? static_cast<float>(area.h) / static_cast<float>(screenH) : 1;
    m.ox = static_cast<float>(area.x);
    m.oy = static_cast<float>(area.y);
    m.screenH = static_cast<float>(screenH);
    m.area = area;

    SDL_RenderSetClipRect(renderer_, nullptr);
    // Forgets the clip of the last frame: SDL's was just removed, and a first command with the
    // same clip would otherwise skip setting it again.
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& bg = list.clearColor;
    int outW = 0, outH = 0;
    // When drawing into a texture, its size decides whether the area covers everything, not the
    // window's.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
    else
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (area.x <= 0 && area.y <= 0 && area.w >= outW && area.h >= outH) {
        // No bars: one pass over the pixels instead of two.
        SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_RenderClear(renderer_);
    } else {
        // Black over the whole output gives the bars; the list's colour then fills only the area.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_Rect a{area.x, area.y, area.w, area.h};
        SDL_RenderFillRect(renderer_, &a);
    }

    for (const DrawCommand& c : list.commands) {
        // This also hides a text's outline, whatever the outline's own alpha.
        if (c.color.a <= 0)
            continue;
        SetClip(c, m);
        if (clip_.w <= 0 || clip_.h <= 0)
            continue;
        if (c.kind == DrawCommand::Kind::Text)
            DrawText(c, m);
        else
            DrawQuad(c, m);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::SetClip(const DrawCommand& c, const Mapping& m) {
    PixelRect want = m.area;
    if (c.clip) {
        const Rect& r = *c.clip;
        // Edges round outwards so that partly covered pixels stay visible: 10.3 to 20.2 becomes 10
        // to 21. The rectangle's upper edge, y plus height, gives the smaller output y because the
        // axis is turned over.
        const int x0 = static_cast<int>(std::floor(m.X(r.x)));
        const int x1 = static_cast<int>(std::ceil(m.X(r.x + r.width)));
        const int y0 = static_cast<int>(std::floor(m.Y(r.y + r.height)));
        const int y1 = static_cast<int>(std::ceil(m.Y(r.y)));
        want = Intersect(want, {x0, y0, x1 - x0, y1 - y0});
    }
    if (clipped_ && want == clip_)
        return;
    clip_ = want;
    clipped_ = true;
    // An empty clip is remembered but not given to SDL. Draw skips the command, and the next
    // non-empty clip differs from clip_ and so is set.
    if (want.w > 0 && want.h > 0) {
        SDL_Rect r{want.x, want.y, want.w, want.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void FrameRenderer::Blit(SDL_Texture* t, int texW, int texH, const DrawCommand& c,
                         const Mapping& m) {
    const Rect& uv = c.uv;
    // uv counts from the bottom of the picture, while texture rows count from the top: in a
    // texture 100 high, uv.y 0 with height 0.25 is the 25 rows starting at row 75.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(texW))),
                 static_cast<int>(std::lround((1 - uv.y - uv.height) * static_cast<float>(texH))),
                 static_cast<int>(std::lround(uv.width * static_cast<float>(texW))),
                 static_cast<int>(std::lround(uv.height * static_cast<float>(texH)))};
    if (src.w <= 0 || src.h <= 0)
        return;
    // A negative size draws like a positive one about the same centre; mirroring comes only from
    // flipX and flipY.
    const float w = std::abs(c.size.x) * m.sx, h = std::abs(c.size.y) * m.sy;
    SDL_FRect dst{m.X(c.center.x) - w / 2, m.Y(c.center.y) - h / 2, w, h};
    // The modulation stays on the texture, which other commands may share, so it is set before
    // every copy.
    SDL_SetTextureColorMod(t, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(t, Channel(c.color.a));
    int flip = SDL_FLIP_NONE;
    if (c.flipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (c.flipY)
        flip |= SDL_FLIP_VERTICAL;
    // SDL turns clockwise for positive angles, so the sign is changed to make positive rotation
    // counterclockwise on screen.
    if (c.rotation == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, t, &src, &dst, -c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void FrameRenderer::DrawQuad(const DrawCommand& c, const Mapping& m) {
    if (c.size.x == 0 || c.size.y == 0)
        return;
    switch (c.kind) {
        case DrawCommand::Kind::Rect: {
            if (c.rotation == 0) {
                const float w = std::abs(c.size.x) * m.sx, h = std::abs(c.size.y) * m.sy;
                SDL_FRect r{m.X(c.center.x) - w / 2, m.Y(c.center.y) - h / 2, w, h};
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, Channel(c.color.r), Channel(c.color.g),
                                       Channel(c.color.b), Channel(c.color.a));
                SDL_RenderFillRectF(renderer_, &r);
            } else if (white_) {
                // The white texture is used whole, whatever uv the command carries.
                DrawCommand whole = c;
                whole.uv = {0, 0, 1, 1};
                Blit(white_, 1, 1, whole, m);
            }
            break;
        }
        case DrawCommand::Kind::Sprite: {
            // uv divides the size below, so it must be positive. A piece 40 pixels wide with
            // uv.width 0.25 asks the cache for a picture 160 wide.
            if (!c.sprite || c.uv.width <= 0 || c.uv.height <= 0)
                return;
            // The whole picture's size on the output, of which uv is a part.
            const float fullW = std::abs(c.size.x) * m.sx / c.uv.width;
            const float fullH = std::abs(c.size.y) * m.sy / c.uv.height;
            const SpriteCache::Entry* e =
                c.sprite->missing ? nullptr : sprites_.Get(*c.sprite, fullW, fullH);
            if (!e) {
                // A picture that is not there, or does not load: a magenta square shows where.
                DrawCommand stand = c;
                stand.kind = DrawCommand::Kind::Rect;
                // Keeps the command's alpha, so the square fades with its object. The nested call
                // takes the Rect case and goes no deeper.
                stand.color = Color(1, 0, 1, c.color.a);
                DrawQuad(stand, m);
                return;
            }
            // On a software renderer the tint, alpha included, comes from a coloured copy, which
            // is then drawn with white so that it is not applied twice. If there is no such copy,
            // the colour is applied by Blit below.
            if (software_ && c.color != Color::White()) {
                if (SDL_Texture* t = sprites_.Tinted(*c.sprite, *e, Rgba(c.color))) {
                    DrawCommand plain = c;
                    plain.color = Color::White();
                    Blit(t, e->width, e->height, plain, m);
                    return;
                }
            }
            Blit(e->texture, e->width, e->height, c, m);
            break;
        }
        case DrawCommand::Kind::Texture: {
            if (!c.texture || c.uv.width <= 0 || c.uv.height <= 0)
                return;
            if (SDL_Texture* t = RawTexture(c.texture))
                Blit(t, c.texture->width, c.texture->height, c, m);
            break;
        }
        case DrawCommand::Kind::Text:
            break;
    }
}

void FrameRenderer::DrawText(const DrawCommand& c, const Mapping& m) {
    if (c.text.empty())
        return;
    TextStyle style;
    // The font is chosen at its output size, so the text is not stretched when drawn.
    style.pixels = FontPixels(c.fontSize * m.sy);
    style.bold = c.bold;
    // The fill's alpha is left out of the style and applied at drawing, so a fading text keeps
    // asking for the same entry.
    style.rgb = Rgb(c.color);
    if (c.outlineWidth > 0) {
        style.outline = std::max(1, static_cast<int>(std::lround(c.outlineWidth * m.sy)));
        style.outlineRgba = (Rgb(c.outlineColor) << 8) | Channel(c.outlineColor.a);
    }
    // At least 1, because 0 means no wrapping.
    style.wrapWidth = c.wrap ? std::max(1, static_cast<int>(c.rect.width * m.sx)) : 0;
    style.align = c.align;
    const TextCache::Entry* e = texts_.Get(c.text, style);
    if (!e || !e->texture)
        return;

    const float left = m.X(c.rect.x), top = m.Y(c.rect.y + c.rect.height);
    const float rw = c.rect.width * m.sx, rh = c.rect.height * m.sy;
    const float tw = static_cast<float>(e->width), th = static_cast<float>(e->height);
    // Moves the texture out by the outline's width, so that the letters and not their outline meet
    // the edge. With left 100, rw 200, tw 64 and an outline of 2, x is 98 for left, 168 for centre
    // and 238 for right.
    const float pad = static_cast<float>(style.outline);
    float x = left - pad, y = top - pad;
    if (c.align == TextAlign::Center)
        x = left + (rw - tw) / 2;
    else if (c.align == TextAlign::Right)
        x = left + rw - tw + pad;
    if (c.verticalAlign == TextVerticalAlign::Middle)
        y = top + (rh - th) / 2;
    else if (c.verticalAlign == TextVerticalAlign::Bottom)
        y = top + rh - th + pad;
    // Whole pixels keep glyphs sharp.
    SDL_FRect dst{std::round(x), std::round(y), tw, th};
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->texture, Channel(c.color.a));
    if (c.rotation == 0) {
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    } else {
        // About the rectangle's centre, as the text's object turns.
        SDL_FPoint pivot{left + rw / 2 - dst.x, top + rh / 2 - dst.y};
        // SDL takes the pivot relative to dst's corner, hence the subtraction of the rounded
        // position.
        SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, -c.rotation, &pivot, SDL_FLIP_NONE);
    }
}

SDL_Texture* FrameRenderer::RawTexture(const TextureHandle& t) {
    // SDL_UpdateTexture reads width * height * 4 bytes, so a shorter buffer is refused; 64 by 32
    // needs 8192. The factors are widened before multiplying so the product does not overflow int.
    if (t->width <= 0 || t->height <= 0 ||
        t->rgba.size() <
            static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4)
        return nullptr;
    RawEntry& e = raw_[t.get()];
    e.lastUsed = frame_;
    // The key is a bare address, which a new image can get after an old one is freed. The weak
    // source tells them apart: once expired, it locks to null and no longer equals t.
    const bool same =
        e.texture && e.source.lock() == t && e.width == t->width && e.height == t->height;
    // Changed pixels are uploaded only if the image's version changed with them.
    if (same && e.version == t->version)
        return e.texture;
    if (!same) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      t->width, t->height);
        // The entry now holds null, so the next draw of this image tries again.
        if (!e.texture) {
            Log(std::string("Raw image: cannot make a texture (") + SDL_GetError() + ")");
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.source = t;
        e.width = t->width;
        e.height = t->height;
    }
    SDL_UpdateTexture(e.texture, nullptr, t->rgba.data(), t->width * 4);
    e.version = t->version;
    return e.texture;
}

}  // namespace platform::sdl
