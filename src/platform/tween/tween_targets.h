#pragma once
// What colour, opacity and anchored-position tweens act on. The components that own a colour
// (sprites, UI graphics, texts) or an anchored position (UI rect transforms) implement these, so
// the tween module needs no knowledge of rendering or UI. Fade and Color tween the first component
// of an object that implements ColorTarget; AnchoredMove the first that implements AnchoredTarget.

#include "platform/core/math.h"

namespace platform {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(Color c) = 0;
};

class AnchoredTarget {
  public:
    virtual ~AnchoredTarget() = default;
    virtual Vec2 TweenAnchoredPosition() const = 0;
    virtual void SetTweenAnchoredPosition(Vec2 p) = 0;
};

}  // namespace platform
