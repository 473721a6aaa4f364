/*
 * Turns images and texts into draw commands, using the rectangle, transform, opacity and clip that
 * the canvas walk supplies in the context. A Draw call first drops what would be fully
 * transparent, then image kinds pass through EmitQuad to Emit, while Text fills and culls its own
 * command. Commands are appended to one shared list, so the order of the calls is the order of the
 * list.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_measurer.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return rectTransform()->canvas();
}

// Colour and tint multiply per channel, while the group's opacity touches alpha only: 0.5 with a
// tint of 0.8 in a group at 0.5 gives 0.2.
Color Graphic::DrawColor(const CanvasDrawContext& ctx) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
}

bool Graphic::HitTest(Vec2 screen) const {
    return rectTransform()->ContainsWorldPoint(screen);
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

namespace {

void Emit(CanvasDrawContext& ctx, DrawCommand& cmd, Vec2 centre, Vec2 scale, float rotation,
          Rect local) {
    cmd.center = centre;
    // Sizes stay positive and a negative scale turns into a flip: a width of 100 at scale -2 is
    // 200 pixels, mirrored.
    cmd.size = {std::abs(local.width * scale.x), std::abs(local.height * scale.y)};
    if (cmd.size.x <= 0 || cmd.size.y <= 0)
        return;
    cmd.rotation = rotation;
    // The flip is toggled, not set, so a command already flipped comes out unmirrored under a
    // negative scale.
    cmd.flipX = cmd.flipX != (scale.x < 0);
    cmd.flipY = cmd.flipY != (scale.y < 0);
    // Half the diagonal reaches the corners at any rotation: 30 x 40 gives 25, so the test box is
    // 50 x 50. It may keep a quad just outside the screen but won't drop a visible one.
    const float reach = 0.5f * std::sqrt(cmd.size.x * cmd.size.x + cmd.size.y * cmd.size.y);
    const Rect box{centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
    if (!Overlaps(box, ctx.screen))
        return;
    // A quad wholly outside the clip is dropped; otherwise the clip travels with the command.
    if (ctx.clip) {
        if (!Overlaps(box, *ctx.clip))
            return;
        cmd.clip = ctx.clip;
    }
    ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace

void EmitQuad(CanvasDrawContext& ctx, DrawCommand cmd, Rect local) {
    Emit(ctx, cmd, ctx.ToScreen(local.Center()), ctx.scale, ctx.rotation, local);
}

// The transform is read from the given object, while screen, clip and output list still come from
// the context.
void EmitQuad(CanvasDrawContext& ctx, const GameObject* o, DrawCommand cmd, Rect local) {
    const Vec3 s = o->lossyScale();
    Emit(ctx, cmd, o->TransformPoint(Vec3(local.Center())).xy(), {s.x, s.y}, o->rotation(), local);
}

void Image::SetNativeSize() {
    if (sprite)
        rectTransform()->SetSize(sprite->pixelSize);
}

void Image::Draw(CanvasDrawContext& ctx) const {
    const Color c = DrawColor(ctx);
    if (c.a <= 0)
        return;
    Rect r = ctx.rect;
    Rect uv{0, 0, 1, 1};
    if (preserveAspect && sprite && sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0) {
        const float aspect = sprite->pixelSize.x / sprite->pixelSize.y;
        const Vec2 centre = r.Center();
        // The longer side shrinks around the same centre: a square sprite in 200 x 100 becomes 100
        // x 100. The lower bound avoids dividing by a zero height.
        if (r.width / std::max(r.height, 1e-6f) > aspect)
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = centre.x - r.width / 2;
        r.y = centre.y - r.height / 2;
    }
    // Rectangle and texture area are cut by the same fraction, so the sprite is cropped, not
    // squeezed. At 0.25 from origin 1, a width of 200 moves x by 150 and keeps 50, with uv.x 0.75
    // and uv.width 0.25. The shift must come first because it needs the full size.
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0)
            return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) {
                r.x += r.width * (1 - f);
                uv.x = 1 - f;
            }
            r.width *= f;
            uv.width = f;
        } else {
            if (fillOrigin == 1) {
                r.y += r.height * (1 - f);
                uv.y = 1 - f;
            }
            r.height *= f;
            uv.height = f;
        }
    }
    DrawCommand cmd;
    // Without a sprite the image is a plain rectangle in its colour.
    cmd.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
    cmd.sprite = sprite;
    cmd.color = c;
    cmd.uv = uv;
    EmitQuad(ctx, std::move(cmd), r);
}

void RawImage::Draw(CanvasDrawContext& ctx) const {
    const Color c = DrawColor(ctx);
    if (c.a <= 0)
        return;
    DrawCommand cmd;
    cmd.kind = texture ? DrawCommand::Kind::Texture : DrawCommand::Kind::Rect;
    cmd.texture = texture;
    cmd.color = c;
    cmd.uv = uvRect;
    EmitQuad(ctx, std::move(cmd), ctx.rect);
}

float Text::preferredWidth() const {
    return CurrentTextMeasurer().Measure(text, fontSize, bold, 0).x;
}

float Text::preferredHeight() const {
    // A width of 0 asks for a measure without wrapping. With wrapping the height depends on the
    // rectangle's current width, so the layout must have settled that first.
    const float width = wrap ? rectTransform()->rect().width : 0;
    return CurrentTextMeasurer().Measure(text, fontSize, bold, width).y;
}

void Text::Draw(CanvasDrawContext& ctx) const {
    const Color c = DrawColor(ctx);
    if (c.a <= 0 || text.empty())
        return;
    const GameObject* o = gameObject();
    const Rect local = ctx.rect;
    const Vec2 scale = ctx.scale;
    const Vec2 centre = ctx.ToScreen(local.Center());
    const Vec2 size{std::abs(local.width * scale.x), std::abs(local.height * scale.y)};
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = text;
    cmd.color = c;
    // Only the vertical scale sizes the font; a stretch in width changes the box alone. A vertical
    // scale of zero draws nothing.
    cmd.fontSize = fontSize * std::abs(scale.y);
    if (cmd.fontSize <= 0)
        return;
    cmd.bold = bold;
    cmd.wrap = wrap;
    cmd.align = alignment;
    cmd.verticalAlign = verticalAlignment;
    cmd.center = centre;
    cmd.size = size;
    cmd.rotation = ctx.rotation;
    // This is the box before rotation: centre (500,300) and size 200 x 100 start at (400,250).
    cmd.rect = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    if (auto* outline = o->GetComponent<Outline>(); outline && outline->enabled()) {
        const Vec2 d = outline->effectDistance;
        cmd.outlineColor = outline->effectColor;
        // The outline fades with the group and the tint, but not with the text colour's own alpha.
        cmd.outlineColor.a *= ctx.alpha * tint().a;
        // One width serves both directions, so the larger offset wins: (1,-2) at scale 1.5 gives
        // 3.
        cmd.outlineWidth = std::max(std::abs(d.x * scale.x), std::abs(d.y * scale.y));
    }
    // Texts may overflow their rectangle; cull on a generous box.
    const Rect box{cmd.rect.x - size.x, cmd.rect.y - size.y, size.x * 3, size.y * 3};
    // The box extends one full text size beyond each side, so 100 x 40 is tested as 300 x 120.
    if (!Overlaps(box, ctx.screen))
        return;
    if (ctx.clip) {
        if (!Overlaps(box, *ctx.clip))
            return;
        cmd.clip = ctx.clip;
    }
    ctx.out->commands.push_back(std::move(cmd));
}

}  // namespace platform
