#pragma once
// Keeps a panel inside its canvas: scales it down, never up, so the panel and a margin around
// it fit the canvas on short (landscape) and narrow screens alike. Laid out late in every
// frame, so a window that changes size is followed.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bonbrio::kit {

class FitInCanvas : public platform::Component {
  public:
    platform::Vec2 size;  // canvas units the panel needs, decorations included
    float margin = 40;    // kept free on every side
    // The scale it has set (1 while the panel fits as it is).
    float Scale() const;
    void Fit();
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

// Adds the component to the object.
FitInCanvas* FitInside(platform::GameObject* o, platform::Vec2 size, float margin = 40);

}  // namespace bonbrio::kit
