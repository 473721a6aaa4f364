#pragma once
// A scroll view: the content rectangle moves inside the viewport as the pointer drags it, keeps
// gliding after release (inertia, slowing by decelerationRate per second), and springs back
// when pulled past an end (elastic); the mouse wheel moves it by notches, never past an end. Put a
// RectMask on the viewport to clip what lies outside. Motion runs on unscaled time, so the view
// scrolls while the game is paused.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    // Content units one wheel notch moves the content.
    float scrollSensitivity = 120;
    // Content units per second, in the content's parent space.
    Vec2 velocity;
    // Hears the normalized position whenever the content moved.
    UiEvent<Vec2> onValueChanged;

    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    // 0 shows the content's bottom (left) end, 1 its top (right) end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    bool HandlesScroll() const override { return true; }
    // Turning the wheel away shows what lies above (or to the right, for a horizontal view).
    void OnScroll(const PointerEventData& e, float lines) override;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform* view() const;
    // Both in the content's parent space; the content's grown to the view where smaller.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (plus `delta` already planned) to be back in bounds.
    Vec2 Offset(Vec2 delta) const;
    Vec2 PointerInContentParent(Vec2 screen) const;
    void SetContentPosition(Vec2 p);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float v);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previous_;
    bool hasPrevious_ = false;
};

}  // namespace platform
