#pragma once
// What the desktop ad providers put on screen, built from the engine's widgets on canvases of
// their own above the game's (they survive scene loads, like the ads of a phone's ad library).

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace bonbrio::ad_views {

// Above every game screen.
inline constexpr int kFullScreenSortingOrder = 1000;
inline constexpr int kBannerSortingOrder = 900;

// A root canvas of its own that survives scene loads.
platform::GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder);

// An image stretched between two anchor points of its parent, inset by `inset` canvas units
// on every side (negative: out).
platform::Image* Stretched(platform::GameObject* parent, const std::string& name,
                           platform::Vec2 anchorMin, platform::Vec2 anchorMax,
                           platform::Color color, float inset = 0);
// An image of a fixed size at a point of its parent (anchor), offset by `position`.
platform::Image* Box(platform::GameObject* parent, const std::string& name, platform::Vec2 anchor,
                     platform::Vec2 position, platform::Vec2 size, platform::Color color);
// A text filling its parent.
platform::Text* Label(platform::GameObject* parent, const std::string& name,
                      const std::string& text, float fontSize, platform::Color color,
                      bool bold = false);
// A round-ish close button in the top right corner of its parent.
platform::Button* CloseButton(platform::GameObject* parent, const std::string& handlerName,
                              std::function<void()> onClick);

}  // namespace bonbrio::ad_views
