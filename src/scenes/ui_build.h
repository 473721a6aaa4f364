#pragma once
// Small builders for scene content on a canvas: rectangles, pictures, words and buttons, laid
// out in the canvas's reference units (1080 x 1920).

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio::scenes {

// Anchors as one point (both the same) or a stretch.
struct Anchor {
    platform::Vec2 min{0.5f, 0.5f};
    platform::Vec2 max{0.5f, 0.5f};
    static Anchor Point(float x, float y) { return {{x, y}, {x, y}}; }
    static Anchor Stretch() { return {{0, 0}, {1, 1}}; }
};

platform::GameObject* UiObject(platform::GameObject* parent, const std::string& name,
                               platform::Vec2 position, platform::Vec2 size, Anchor anchor = {});
// A picture ("Sprites/" + sprite, or a plain rectangle when sprite is empty). Decorations do
// not catch the pointer, so the board under them still takes taps.
platform::Image* UiImage(platform::GameObject* parent, const std::string& name,
                         const std::string& sprite, platform::Vec2 position, platform::Vec2 size,
                         Anchor anchor = {}, bool catchesPointer = false);
platform::Text* UiText(platform::GameObject* parent, const std::string& name,
                       const std::string& text, platform::Vec2 position, platform::Vec2 size,
                       float fontSize, platform::Color color = platform::Color::White(),
                       Anchor anchor = {});
// A button bound to the handler `handlerName`, drawn as the picture, with an optional label.
platform::Button* UiButton(platform::GameObject* parent, const std::string& handlerName,
                           const std::string& sprite, platform::Vec2 position, platform::Vec2 size,
                           std::function<void()> handler, const std::string& label = "",
                           Anchor anchor = {});

}  // namespace bonbrio::scenes
