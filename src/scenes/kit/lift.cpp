/*
 * Moves a widget under another parent and back, with the caller's WidgetPlace carrying what is
 * needed to undo the move.
 */
#include "scenes/kit/lift.h"

#include <optional>

#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"

namespace bonbrio::kit {

void LiftToFront(platform::GameObject* o, platform::GameObject* front, WidgetPlace& place) {
    if (!o || !front)
        return;
    // The place is recorded only on a real move; a repeated lift would otherwise overwrite the
    // original parent with `front`.
    if (o->parent() != front) {
        auto* rect = o->GetComponent<platform::RectTransform>();
        const std::optional<CanvasSpace> space = CanvasSpace::Of(o->world());
        place.parent = o->parent();
        place.sibling = o->GetSiblingIndex();
        if (rect) {
            place.anchorMin = rect->anchorMin();
            place.anchorMax = rect->anchorMax();
            place.anchoredPosition = rect->anchoredPosition();
        }
        // Measured before the parent changes, while position() still tells where the widget stands
        // on screen.
        const platform::Vec2 at =
            space ? space->ScreenToCanvas(o->position().xy()) : platform::Vec2{};
        o->SetParent(front);
        if (rect && space) {
            // Canvas points count from the canvas's centre, so the anchors are centred before the
            // point is used.
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition(at);
        }
    }
    o->SetAsLastSibling();
}

void PutBack(platform::GameObject* o, WidgetPlace& place) {
    if (!o || !place.parent)
        return;
    o->SetParent(place.parent.get());
    if (auto* rect = o->GetComponent<platform::RectTransform>()) {
        rect->SetAnchors(place.anchorMin, place.anchorMax);
        rect->SetAnchoredPosition(place.anchoredPosition);
    }
    o->SetSiblingIndex(place.sibling);
    // Clearing the parent marks the place as used, so a second PutBack does nothing.
    place.parent = nullptr;
}

}  // namespace bonbrio::kit
