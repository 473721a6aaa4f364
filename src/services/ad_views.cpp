#include "services/ad_views.h"

#include "platform/resources/resources.h"

namespace bonbrio::ad_views {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vec2;

GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder) {
    GameObject* root = platform::CreateUiObject(world, name, nullptr);
    auto* canvas = root->AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(root);
    return root;
}

platform::Image* Stretched(GameObject* parent, const std::string& name, Vec2 anchorMin,
                           Vec2 anchorMax, Color color, float inset) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    auto* image = o->AddComponent<platform::Image>();
    image->color = color;
    return image;
}

platform::Image* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size, Color color) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* image = o->AddComponent<platform::Image>();
    image->color = color;
    return image;
}

platform::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                      float fontSize, Color color, bool bold) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* label = o->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

platform::Button* CloseButton(GameObject* parent, const std::string& handlerName,
                              std::function<void()> onClick) {
    platform::Image* face = Box(parent, "Close", {1, 1}, {-100, -100}, {130, 130}, Color::White());
    // The game's own close button; a drawn cross where the picture is missing.
    face->sprite = platform::GetResources().LoadSprite("Sprites/UI/button-close");
    if (face->sprite->missing) {
        face->sprite = nullptr;
        Label(face->gameObject(), "X", "X", 72, Color::Hex(0x5a2a4a), true);
    }
    auto* button = face->gameObject()->AddComponent<platform::Button>();
    button->SetHandler(handlerName, std::move(onClick));
    return button;
}

}  // namespace bonbrio::ad_views
