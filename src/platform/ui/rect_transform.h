#pragma once
// The rectangle of a user-interface object, laid out in its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (anchorMin = anchorMax pins a point; apart
// they stretch); sizeDelta is the size beyond the anchors' span; the pivot is the point of the
// object's own rectangle, as fractions of it, that sits at anchoredPosition from the anchors.
// Units are the canvas's (1080 x 1920 reference units); under a screen canvas a world position
// is a screen position in pixels.
//
// The object's transform stays the truth for its position: anchoredPosition is read from it, and
// when the anchors, the pivot or the parent's size change, the object moves so anchoredPosition
// stays put. Moving the object (SetPosition, a tween) moves anchoredPosition with it.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween_targets.h"

namespace platform {

class Canvas;

class RectTransform : public Component, public AnchoredTarget {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Edges of the rectangle relative to the anchors' corners (stretching layouts).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // In the object's own space: x, y is the lower-left corner relative to the pivot.
    Rect rect() const;
    // The same, given the parent's rectangle (layout passes walk down with it).
    Rect RectIn(const Rect& parentRect) const;
    Vec2 size() const;
    // Sets sizeDelta so the rectangle gets this size with the current anchors.
    void SetSize(Vec2 size);

    // Corners in world space (pixels under a screen canvas): bottom left, top left, top right,
    // bottom right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Bounding box of the world corners (screen pixels under a screen canvas).
    Rect worldRect() const;
    // The world centre of the rectangle (not of the pivot).
    Vec3 worldCenter() const;
    // A world (screen) point in the object's own space, and whether the rectangle holds it.
    Vec2 WorldToLocalPoint(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const;

    // The screen canvas this rectangle is drawn on (the top-most canvas above it), or null.
    Canvas* canvas() const;

    // Moves the object to follow its anchors, then its children. The canvases do this every
    // frame; setters here do it at once for their own subtree.
    void Layout() const;
    // Layout of this object alone, given its parent's rectangle.
    void Follow(const Rect& parentRect) const;
    // Lays out this rectangle and every one above it (placing their canvas first), so world
    // positions read or written next are current. World queries here do this themselves.
    void FollowChain() const;

    Vec2 TweenAnchoredPosition() const override { return anchoredPosition(); }
    void SetTweenAnchoredPosition(Vec2 p) override { SetAnchoredPosition(p); }

  private:
    friend class Canvas;
    Rect ParentRect() const;
    // Where anchoredPosition is measured from, in parent space.
    Vec2 AnchorReference(const Rect& parentRect) const;
    // Keeps anchoredPosition when the reference moved.
    void Follow() const;
    void LayoutSubtree(const Rect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 reference_;  // the anchor reference the object's position was last laid out at
    mutable bool laidOut_ = false;
    // Set by a screen canvas on its own rectangle: the canvas places it and sets its size.
    bool canvasDriven_ = false;
};

// The object's rectangle, added when missing.
RectTransform* EnsureRectTransform(GameObject* object);
// A new object with a rectangle under `parent`.
GameObject* CreateUiObject(World& world, std::string name, GameObject* parent);

}  // namespace platform
