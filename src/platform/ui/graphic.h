#pragma once
// Things a canvas draws: images, raw images and texts. Each has a colour whose alpha is its
// opacity; a widget may add a tint on top (a pressed button) without touching `color`.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_targets.h"

namespace platform {

class Canvas;
class RectTransform;

// Where a canvas is drawing: into which list, under which clip and group opacity, and the
// object being drawn, its rectangle and its transform to the screen (walked down the tree once
// per frame rather than asked of every object).
struct CanvasDrawContext {
    DrawList* out = nullptr;
    std::optional<Rect> clip;  // screen pixels
    float alpha = 1;
    Rect screen;  // the window, for culling
    Rect rect;    // the object's rectangle in its own space
    // screen = origin + axisX * x + axisY * y for a point (x, y) of the object's space.
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    float rotation = 0;  // degrees, as the object's world rotation
    Vec2 scale{1, 1};    // as the object's lossy scale
    Vec2 ToScreen(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

class Graphic : public Component, public ColorTarget {
  public:
    Color color;
    // Whether hit tests at a point can find this graphic.
    bool raycastTarget = true;

    // The object's rectangle (added when missing).
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // A multiplier widgets put over the colour (button states).
    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }
    // color x tint, with the group opacity of the context.
    Color DrawColor(const CanvasDrawContext& ctx) const;

    // Whether a screen point falls on the graphic's rectangle (its shape is not consulted).
    bool HitTest(Vec2 screen) const;
    // Appends the graphic's commands; ctx describes this graphic's object.
    virtual void Draw(CanvasDrawContext& ctx) const = 0;

    void Awake() override;

    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

  private:
    Color tint_ = Color::White();
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    SpriteHandle sprite;  // none: a plain rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 fills from the left (bottom), 1 from the right (top)
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();
    void Draw(CanvasDrawContext& ctx) const override;
};

// Shows pixels made at run time (a downloaded picture).
class RawImage : public Graphic {
  public:
    TextureHandle texture;  // none: a plain rectangle in `color`
    Rect uvRect{0, 0, 1, 1};

    void Draw(CanvasDrawContext& ctx) const override;
};

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 32;  // canvas units
    bool bold = false;
    bool wrap = true;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;

    // Size of the text as set, unwrapped, and its height when wrapped in its rectangle (canvas
    // units, from the installed TextMeasurer).
    float preferredWidth() const;
    float preferredHeight() const;
    void Draw(CanvasDrawContext& ctx) const override;
};

// An outline around the texts of its object.
class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units
};

// Appends a quad given by a rectangle in the space of the context's object; skipped when it
// falls outside the clip or the window.
void EmitQuad(CanvasDrawContext& ctx, DrawCommand cmd, Rect local);
// The same for a rectangle in another object's space.
void EmitQuad(CanvasDrawContext& ctx, const GameObject* object, DrawCommand cmd, Rect local);

// Components that draw over their object's children (an input field's caret).
class CanvasOverlay {
  public:
    virtual ~CanvasOverlay() = default;
    virtual void DrawOverChildren(CanvasDrawContext& ctx) const = 0;
};

}  // namespace platform
