/*
 * Carries an object's screen transform and rectangle down a canvas tree and maps screen points
 * back into it. A walk starts from CanvasRootContext and calls Descend for each child with its
 * parent's context; ScreenBounds and ToLocal then work from the context alone.
 */
#include "platform/ui/canvas_walk.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

CanvasDrawContext CanvasRootContext(Canvas& canvas) {
    // Placing first makes the transforms read below fit the window's present size.
    canvas.Place();
    const GameObject* o = canvas.gameObject();
    CanvasDrawContext ctx;
    ctx.origin = o->TransformPoint({0, 0, 0}).xy();
    // Subtracting the origin removes the translation and leaves one local unit's step on screen.
    ctx.axisX = o->TransformPoint({1, 0, 0}).xy() - ctx.origin;
    ctx.axisY = o->TransformPoint({0, 1, 0}).xy() - ctx.origin;
    ctx.rotation = o->rotation();
    const Vec3 scale = o->lossyScale();
    ctx.scale = {scale.x, scale.y};
    ctx.rect = canvas.rectTransform()->rect();
    return ctx;
}

Rect ScreenBounds(const CanvasDrawContext& ctx) {
    const Rect& r = ctx.rect;
    // All four corners are needed since rotation can make any of them the outermost: a 100 x 100
    // square turned by 45 degrees is about 141 wide.
    const Vec2 c[4] = {ctx.ToScreen({r.x, r.y}), ctx.ToScreen({r.x + r.width, r.y}),
                       ctx.ToScreen({r.x, r.y + r.height}),
                       ctx.ToScreen({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

CanvasDrawContext Descend(const CanvasDrawContext& parent, const GameObject* child,
                          const RectTransform* rt) {
    CanvasDrawContext ctx = parent;
    const Vec3 lp = child->localPosition();
    const Vec3 ls = child->localScale();
    const float rad = child->localRotation() * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    ctx.origin = parent.ToScreen(lp.xy());
    // The child's axes are its rotated, scaled unit vectors expressed in the parent's axes. At 90
    // degrees and scale 1, axisX becomes the parent's axisY and axisY the parent's negated axisX.
    ctx.axisX = parent.axisX * (cs * ls.x) + parent.axisY * (sn * ls.x);
    ctx.axisY = parent.axisX * (-sn * ls.y) + parent.axisY * (cs * ls.y);
    ctx.rotation = parent.rotation + child->localRotation();
    ctx.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    ctx.rect = rt ? rt->RectIn(parent.rect) : Rect{};
    return ctx;
}

bool ToLocal(const CanvasDrawContext& ctx, Vec2 screen, Vec2& local) {
    // The determinant is zero when an axis is scaled to nothing; no inverse exists then and local
    // stays untouched. With axes (2,0) and (0,2), an offset of (10,20) gives local (5,10).
    const float det = ctx.axisX.x * ctx.axisY.y - ctx.axisY.x * ctx.axisX.y;
    if (std::abs(det) < 1e-12f)
        return false;
    const Vec2 d = screen - ctx.origin;
    local = {(d.x * ctx.axisY.y - ctx.axisY.x * d.y) / det,
             (ctx.axisX.x * d.y - d.x * ctx.axisX.y) / det};
    return true;
}

}  // namespace platform
