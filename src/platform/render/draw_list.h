#pragma once
// What one frame draws, back to front, in screen pixels (origin bottom left, y up). Built by the
// render and UI modules, consumed by a backend; the headless backend can inspect it in tests.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct DrawCommand {
    enum class Kind { Sprite, Rect, Text, Texture };
    Kind kind = Kind::Sprite;
    // Sprite / Rect / Texture: a quad centred at `center`, `size` pixels, turned `rotation`
    // degrees counter-clockwise, tinted by `color` (a plain Rect is filled with it).
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color;
    SpriteHandle sprite;
    TextureHandle texture;
    // Part of the picture drawn, as fractions of its width and height (origin bottom left, y
    // up). The whole picture would be size / (uv.width, uv.height) pixels.
    Rect uv{0, 0, 1, 1};
    bool flipX = false;
    bool flipY = false;
    // Text, laid out inside `rect` (pixels).
    std::string text;
    float fontSize = 32;  // pixels
    bool bold = false;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    Rect rect;
    // Text outline (outlineWidth pixels; zero means none).
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    // Only pixels inside this rectangle are drawn (scroll view masks).
    std::optional<Rect> clip;
};

struct DrawList {
    Color clearColor{0.1f, 0.1f, 0.15f, 1};
    std::vector<DrawCommand> commands;
};

}  // namespace platform
