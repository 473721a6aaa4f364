/*
 * Builds the shared pieces of the desktop ads from the scene kit: MakeCanvas gives an ad its root,
 * and Caption and CloseButton hang words and a way out under that root or one of its children.
 */
#include "services/ad_views.h"

#include <utility>

#include "scenes/kit/canvas.h"

namespace bonbrio::ad_views {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder) {
    GameObject* root = kit::CreateCanvas(world, name, sortingOrder)->gameObject();
    // A scene load does not remove this canvas, so whoever asked for it has to destroy it.
    world.DontDestroyOnLoad(root);
    return root;
}

platform::Text* Caption(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                        Color plate, const std::string& text, const kit::TextStyle& style,
                        kit::Anchor anchor) {
    // The box takes the pointer even when its plate is clear, so an invisible box still stops
    // taps.
    platform::Image* box = kit::UiImage(parent, name, "", position, size, anchor, true);
    box->color = plate;
    return kit::UiText(box->gameObject(), "Text", text, {0, 0}, {0, 0}, style,
                       kit::Anchor::Stretch());
}

platform::Button* CloseButton(GameObject* parent, const std::string& handlerName,
                              std::function<void()> onClick) {
    // The game's own close button; a drawn cross where the picture is missing.
    platform::Button* button =
        kit::UiButton(parent, handlerName, "Sprites/UI/button-close", {-100, -100}, {130, 130},
                      std::move(onClick), "", kit::Anchor::Point(1, 1));
    GameObject* face = button->gameObject();
    auto* image = face->GetComponent<platform::Image>();
    // An unusable picture can be a null sprite or one marked missing; both get the drawn cross.
    if (!image->sprite || image->sprite->missing) {
        image->sprite = nullptr;  // the plain box, with the cross on it
        kit::UiText(face, "X", "X", {0, 0}, {0, 0},
                    {.fontSize = 72, .color = Color::Hex(0x5a2a4a), .outlined = false},
                    kit::Anchor::Stretch());
    }
    return button;
}

}  // namespace bonbrio::ad_views
