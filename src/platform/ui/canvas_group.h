#pragma once
// Settings for a whole subtree of a canvas: an opacity multiplied into every graphic below,
// whether its widgets take input, and whether it stops hit tests.

#include "platform/core/component.h"
#include "platform/tween/tween_targets.h"

namespace platform {

class CanvasGroup : public Component, public ColorTarget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // An opacity tween on the object fades the whole group.
    Color TweenColor() const override { return Color::White().WithAlpha(alpha); }
    void SetTweenColor(Color c) override { alpha = c.a; }
};

// Clips the graphics below its object to its rectangle, for drawing and for hit tests
// (a scroll view's viewport).
class RectMask : public Component {};

// Whether no canvas group above the object (inclusive) turns widgets off.
bool GroupsAllowInteraction(const GameObject* object);
// Whether no canvas group above the object (inclusive) lets hit tests through.
bool GroupsBlockRaycasts(const GameObject* object);

}  // namespace platform
