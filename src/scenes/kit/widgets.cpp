#include "scenes/kit/widgets.h"

#include <utility>

#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio::kit {

using platform::GameObject;
using platform::Vec2;

namespace {

// The outline of the default lettering: the scenes' dark ink, a little below and to the right.
const platform::Color kOutlineColor = platform::Color::Hex(0x4a1838, 0.8f);
constexpr Vec2 kOutlineDistance{3, -3};

}  // namespace

GameObject* UiObject(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                     Anchor anchor) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rect = o->GetComponent<platform::RectTransform>();
    rect->SetAnchors(anchor.min, anchor.max);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

platform::Image* UiImage(GameObject* parent, const std::string& name, const std::string& picture,
                         Vec2 position, Vec2 size, Anchor anchor, bool catchesPointer) {
    GameObject* o = UiObject(parent, name, position, size, anchor);
    auto* image = o->AddComponent<platform::Image>();
    if (!picture.empty())
        image->sprite = platform::GetResources().LoadSprite(picture);
    image->raycastTarget = catchesPointer;
    return image;
}

platform::Text* UiText(GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, const TextStyle& style, Anchor anchor) {
    GameObject* o = UiObject(parent, name, position, size, anchor);
    auto* t = o->AddComponent<platform::Text>();
    t->text = text;
    t->fontSize = style.fontSize;
    t->bold = style.bold;
    t->color = style.color;
    t->raycastTarget = false;
    if (style.outlined) {
        auto* outline = o->AddComponent<platform::Outline>();
        outline->effectColor = kOutlineColor;
        outline->effectDistance = kOutlineDistance;
    }
    return t;
}

platform::Button* UiButton(GameObject* parent, const std::string& handlerName,
                           const std::string& picture, Vec2 position, Vec2 size,
                           std::function<void()> handler, const std::string& label, Anchor anchor) {
    platform::Image* image = UiImage(parent, handlerName, picture, position, size, anchor, true);
    auto* button = image->gameObject()->AddComponent<platform::Button>();
    button->SetHandler(handlerName, std::move(handler));
    if (!label.empty())
        UiText(image->gameObject(), "Label", label, {0, 4}, size, {.fontSize = size.y * 0.38f});
    return button;
}

}  // namespace bonbrio::kit
