#pragma once
// Canvas widgets of scene content: rectangles, pictures, words and buttons, laid out in canvas
// units (the 1080 x 1920 reference) relative to anchors in their parent. Pictures are resource
// paths ("Sprites/UI/coin"); an empty one makes a plain rectangle in the image's colour.

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace bonbrio::kit {

// Anchors as one point (both the same) or a stretch between two.
struct Anchor {
    platform::Vec2 min{0.5f, 0.5f};
    platform::Vec2 max{0.5f, 0.5f};
    static Anchor Point(float x, float y) { return {{x, y}, {x, y}}; }
    static Anchor Stretch() { return {{0, 0}, {1, 1}}; }
};

// An empty rectangle: `position` from the anchors, `size` beyond their span (so a stretch with
// size 0 fills the parent and a negative size insets it).
platform::GameObject* UiObject(platform::GameObject* parent, const std::string& name,
                               platform::Vec2 position, platform::Vec2 size, Anchor anchor = {});

// A picture. Decorations let the pointer through, so the board under them still takes taps;
// whatever must block or take the pointer says so with `catchesPointer`.
platform::Image* UiImage(platform::GameObject* parent, const std::string& name,
                         const std::string& picture, platform::Vec2 position, platform::Vec2 size,
                         Anchor anchor = {}, bool catchesPointer = false);

// How words are lettered. The default is the scenes' own: bold, with a dark outline that keeps
// them readable on any background.
struct TextStyle {
    float fontSize = 40;  // canvas units
    platform::Color color = platform::Color::White();
    bool bold = true;
    bool outlined = true;
};

// Words, which never catch the pointer.
platform::Text* UiText(platform::GameObject* parent, const std::string& name,
                       const std::string& text, platform::Vec2 position, platform::Vec2 size,
                       const TextStyle& style, Anchor anchor = {});

// A button named after its handler and bound to it, drawn as the picture, with an optional
// label in the default lettering.
platform::Button* UiButton(platform::GameObject* parent, const std::string& handlerName,
                           const std::string& picture, platform::Vec2 position, platform::Vec2 size,
                           std::function<void()> handler, const std::string& label = "",
                           Anchor anchor = {});

// A copy of a canvas object and its subtree under `parent`, standing where the original stands:
// rectangles, pictures, words with their outlines, and canvas groups (no buttons or scripts).
// What flies off a screen while the screen itself stays as it was.
platform::GameObject* UiCopy(platform::GameObject* original, platform::GameObject* parent);

// A button's handler that calls `handler` on `target` for as long as the target lives (a gone
// target makes the press do nothing).
template <class T>
std::function<void()> Calls(T* target, void (T::*handler)()) {
    platform::Ref<T> ref(target);
    return [ref, handler] {
        if (ref)
            (ref.get()->*handler)();
    };
}

// The backing of a text (a pill, a badge) on the same object as the backing's picture, drawn
// only while the text shows and has words.
class DrawnWithText : public platform::Component {
  public:
    platform::Ref<platform::Text> text;
    void LateUpdate() override;
};

}  // namespace bonbrio::kit
