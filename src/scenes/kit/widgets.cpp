/*
 * Builds canvas objects in layers: UiObject makes and places a bare rectangle, UiImage and UiText
 * put a picture or words on one, and UiButton combines a UiImage with a handler and a UiText
 * label. UiCopy starts from UiObject too, lets CopyTree fill in the visible parts recursively,
 * then matches the root to the original's place and scale on screen. DrawnWithText acts later,
 * while the scene runs, and keeps a backing picture in step with its words.
 */
#include "scenes/kit/widgets.h"

#include <utility>

#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/palette.h"

namespace bonbrio::kit {

using platform::GameObject;
using platform::Vec2;

namespace {

// The outline of the default lettering: the scenes' dark ink, a little below and to the right.
constexpr platform::Color kOutlineColor = kInk.WithAlpha(0.8f);
constexpr Vec2 kOutlineDistance{3, -3};

// Expects `to` to have its rectangle already: the caller sets the root's, and the loop below sets
// a child's before recursing into it. Components without a block here are left behind, so a new
// kind of graphic needs one to show up in copies.
void CopyTree(const GameObject* from, GameObject* to) {
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    if (const auto* image = from->GetComponent<platform::Image>()) {
        auto* copy = to->AddComponent<platform::Image>();
        copy->sprite = image->sprite;
        copy->color = image->color;
        copy->type = image->type;
        copy->fillMethod = image->fillMethod;
        copy->fillOrigin = image->fillOrigin;
        copy->fillAmount = image->fillAmount;
        copy->preserveAspect = image->preserveAspect;
        // Off even where the original catches the pointer, so a copy passing over the screen takes
        // no taps.
        copy->raycastTarget = false;
    }
    if (const auto* text = from->GetComponent<platform::Text>()) {
        auto* copy = to->AddComponent<platform::Text>();
        copy->text = text->text;
        copy->fontSize = text->fontSize;
        copy->bold = text->bold;
        copy->wrap = text->wrap;
        copy->alignment = text->alignment;
        copy->verticalAlignment = text->verticalAlignment;
        copy->color = text->color;
        copy->raycastTarget = false;
    }
    if (const auto* outline = from->GetComponent<platform::Outline>()) {
        auto* copy = to->AddComponent<platform::Outline>();
        copy->effectColor = outline->effectColor;
        copy->effectDistance = outline->effectDistance;
    }
    if (const auto* group = from->GetComponent<platform::CanvasGroup>()) {
        auto* copy = to->AddComponent<platform::CanvasGroup>();
        copy->alpha = group->alpha;
        copy->interactable = false;
        copy->blocksRaycasts = false;
    }
    for (const GameObject* child : from->children()) {
        const auto* rect = child->GetComponent<platform::RectTransform>();
        GameObject* c = platform::CreateUiObject(to->world(), child->name(), to);
        auto* r = c->GetComponent<platform::RectTransform>();
        if (rect) {
            // These values are relative to the parent and are copied raw; they give the same
            // layout because the parent's copy has the parent's own size.
            r->SetAnchors(rect->anchorMin(), rect->anchorMax());
            r->SetPivot(rect->pivot());
            r->SetSizeDelta(rect->sizeDelta());
            r->SetAnchoredPosition(rect->anchoredPosition());
        }
        CopyTree(child, c);
        // The child's own flag, so a part hidden in the original stays hidden in the copy. The
        // root's flag is not carried over.
        c->SetActive(child->activeSelf());
    }
}

}  // namespace

GameObject* UiCopy(GameObject* original, GameObject* parent) {
    const auto* rect = original->GetComponent<platform::RectTransform>();
    // The resolved size, not the size delta: an original stretched over a 1080 wide parent has
    // delta 0, which would give no width under the single-point anchors used here.
    const Vec2 size = rect ? rect->size() : Vec2{100, 100};
    GameObject* copy = UiObject(parent, original->name(), {0, 0}, size);
    CopyTree(original, copy);
    if (rect)
        copy->GetComponent<platform::RectTransform>()->SetPivot(rect->pivot());
    // Set after the pivot, because a rectangle's position is the position of its pivot.
    copy->SetPosition(original->position());
    // The same size on screen under a parent of another scale.
    const platform::Vec3 seen = original->lossyScale();
    const platform::Vec3 under = parent->lossyScale();
    // Replaces the local scale CopyTree gave the root. An original seen at 1.5 under a parent at
    // 0.5 gets 3; an axis where the parent's scale is 0 gets 1 instead of a division by zero.
    copy->SetLocalScale({under.x ? seen.x / under.x : 1, under.y ? seen.y / under.y : 1, 1});
    return copy;
}

GameObject* UiObject(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                     Anchor anchor) {
    GameObject* o = platform::CreateUiObject(parent->world(), name, parent);
    auto* rect = o->GetComponent<platform::RectTransform>();
    rect->SetAnchors(anchor.min, anchor.max);
    // The size adds to the span of the anchors: with a stretch over a 1080 wide parent, -80 gives
    // 1000, while with point anchors it is the width itself.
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
    // The letters take 38% of the button's height, so a 160 high button gets size 60.8. The label
    // lets the pointer through to the picture, which catches it for the button.
    if (!label.empty())
        UiText(image->gameObject(), "Label", label, {0, 4}, size, {.fontSize = size.y * 0.38f});
    return button;
}

void DrawnWithText::LateUpdate() {
    // Only the picture is switched off, not the object: the text may be a child of this object,
    // and a deactivated object would get no more updates to bring it back. A missing text hides
    // the picture too.
    if (auto* image = gameObject()->GetComponent<platform::Image>())
        image->SetEnabled(text && text->gameObject()->activeSelf() && !text->text.empty());
}

}  // namespace bonbrio::kit
