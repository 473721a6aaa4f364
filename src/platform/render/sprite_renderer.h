#pragma once
// A world sprite. Drawn under the main camera from the largest z to the smallest (a smaller z is
// nearer the viewer); equal z falls back to sortingOrder, then creation order.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_targets.h"  // header only: no link to the tween library

namespace platform {

class SpriteRenderer : public Component, public ColorTarget {
  public:
    SpriteHandle sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // Size in world units before the object's scale; zero means the sprite's own size.
    Vec2 size;

    Vec2 DrawSize() const;  // world units, before scale

    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

// Shows the sprites of its object and everything under it only inside `area` (world units),
// as a board hides the pieces waiting above it. Nested clips narrow each other.
class SpriteClip : public Component {
  public:
    Rect area;
};

}  // namespace platform
