/*
 * Puts canvas widgets together in layers: UiObject makes a placed rectangle in its parent's world,
 * UiImage and UiText start from it and add a graphic, and UiButton starts from a UiImage and may
 * lay a UiText over it. The new component goes back to the caller, who can go on changing it.
 */
#include "scenes/ui_build.h"

#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace bonbrio::scenes {

using platform::GameObject;
using platform::Vec2;

GameObject* UiObject(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                     Anchor anchor) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rect = o->GetComponent<platform::RectTransform>();
    rect->SetAnchors(anchor.min, anchor.max);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

platform::Image* UiImage(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vec2 position, Vec2 size, Anchor anchor, bool catchesPointer) {
    GameObject* o = UiObject(parent, name, position, size, anchor);
    auto* image = o->AddComponent<platform::Image>();
    if (!sprite.empty())
        image->sprite = platform::GetResources().LoadSprite("Sprites/" + sprite);
    image->raycastTarget = catchesPointer;
    return image;
}

platform::Text* UiText(GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, float fontSize, platform::Color color,
                       Anchor anchor) {
    GameObject* o = UiObject(parent, name, position, size, anchor);
    auto* t = o->AddComponent<platform::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->color = color;
    // A tap on a button's label has to pass through to the picture below, which is the part that
    // takes the pointer.
    t->raycastTarget = false;
    auto* outline = o->AddComponent<platform::Outline>();
    outline->effectColor = platform::Color::Hex(0x4a1838, 0.8f);
    outline->effectDistance = {3, -3};
    return t;
}

platform::Button* UiButton(GameObject* parent, const std::string& handlerName,
                           const std::string& sprite, Vec2 position, Vec2 size,
                           std::function<void()> handler, const std::string& label, Anchor anchor) {
    // The handler's name doubles as the object's name. The picture must catch the pointer here, or
    // the button on it would get no taps.
    platform::Image* image = UiImage(parent, handlerName, sprite, position, size, anchor, true);
    auto* button = image->gameObject()->AddComponent<platform::Button>();
    button->SetHandler(handlerName, std::move(handler));
    // The label's letters are 38% of the button's height, so a button 200 high gets size 76. An
    // empty label adds no object.
    if (!label.empty())
        UiText(image->gameObject(), "Label", label, {0, 4}, size, size.y * 0.38f);
    return button;
}

}  // namespace bonbrio::scenes
