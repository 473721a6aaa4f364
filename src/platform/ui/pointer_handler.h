#pragma once
// What a widget hears from the event system. The event system sends a press, release and click
// to the nearest object at or above the graphic under the pointer whose enabled component
// handles presses, and drags to the nearest one that handles drags; a drag that starts on a
// press handler that does not drag (a button inside a scroll view) cancels its click. A wheel
// turn goes to the nearest handler of wheel turns under the pointer.

#include "platform/core/math.h"

namespace platform {

struct PointerEventData {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // moved since the last event
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // A drag starts once the pointer moved the threshold away, unless this says otherwise.
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on the same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer went down over a drag handler (it may stop moving).
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // The mouse wheel turned over the widget by `lines` (positive: away from the player).
    virtual void OnScroll(const PointerEventData&, float /*lines*/) {}
};

}  // namespace platform
