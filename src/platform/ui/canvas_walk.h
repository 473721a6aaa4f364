#pragma once
// Walking a canvas tree top-down with each object's rectangle and screen transform, so a frame's
// drawing and hit tests cost one step per object instead of a walk up the tree per object.

#include "platform/ui/graphic.h"

namespace platform {

class Canvas;
class RectTransform;

// The context of a screen canvas's own object.
CanvasDrawContext CanvasRootContext(Canvas& canvas);
// The context of a child, from its parent's.
CanvasDrawContext Descend(const CanvasDrawContext& parent, const GameObject* child,
                          const RectTransform* rt);
// Bounding box on screen of the context's rectangle.
Rect ScreenBounds(const CanvasDrawContext& ctx);
// A screen point in the context object's own space (false when the transform is degenerate).
bool ToLocal(const CanvasDrawContext& ctx, Vec2 screen, Vec2& local);

}  // namespace platform
