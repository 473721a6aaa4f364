#pragma once
// What the desktop ad providers put on screen, built with the scene kit on canvases of their own
// above the game's (they survive scene loads, like the ads of a phone's ad library).

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::ad_views {

// Above every game screen.
inline constexpr int kFullScreenSortingOrder = 1000;
inline constexpr int kBannerSortingOrder = 900;

// A root canvas of its own that survives scene loads.
platform::GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder);

// Words in a box of their own, drawn in `plate` (clear for words alone) and taking the pointer;
// the words, "Text", fill the box.
platform::Text* Caption(platform::GameObject* parent, const std::string& name,
                        platform::Vec2 position, platform::Vec2 size, platform::Color plate,
                        const std::string& text, const kit::TextStyle& style,
                        kit::Anchor anchor = {});

// A round-ish close button in the top right corner of its parent.
platform::Button* CloseButton(platform::GameObject* parent, const std::string& handlerName,
                              std::function<void()> onClick);

}  // namespace bonbrio::ad_views
