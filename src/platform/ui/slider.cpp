/*
 * Keeps a number inside a range and shows it by moving anchors. Pointer input is turned into a
 * fraction of the track, then into a value, and passes through Set like values given by code; Set
 * clamps, stores, redraws and then notifies. Drawing and pointer reading mirror the fraction the
 * same way for reversed directions, so the handle lands under the pointer.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound first, so a range given backwards (min 10, max 0) is put in
    // order here.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Setting the same value again pulls it into the new range; listeners hear about it only if
    // that altered it.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    const bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    // Listeners run last, so they see the new value and the moved handle.
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A backwards range works: min 10, max 0 and value 7 give -3
    // / -10 = 0.3.
    if (max_ == min_)
        return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(min_, max_, std::clamp(n, 0.0f, 1.0f)));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (reversed()) {
            // Reversed, the fill grows from the far end: at n = 0.3 it spans 0.7 to 1 and the
            // handle sits at 0.7.
            Axis(lo, a) = 1 - n;
            Axis(hi, a) = 1;
        } else {
            Axis(lo, a) = 0;
            Axis(hi, a) = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        Axis(lo, a) = Axis(hi, a) = reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The area the value spans: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    // The handle's parent is preferred; a part that is unset, or whose parent has no
    // RectTransform, is passed over.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->gameObject()->parent())
            if ((area = part->gameObject()->parent()->GetComponent<RectTransform>()))
                break;
    if (!area)
        area = EnsureRectTransform(gameObject());
    const Rect r = area->rect();
    Vec2 local = area->WorldToLocalPoint(screen);
    const float span = axis() == 0 ? r.width : r.height;
    // An area with no extent gives no usable fraction, so the value stays as it was.
    if (span <= 0)
        return;
    float n = axis() == 0 ? (local.x - r.x) / span : (local.y - r.y) / span;
    if (reversed())
        n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base call returns nothing about a refused press, so the check is repeated before the
    // value moves.
    if (IsInteractable())
        SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable())
        SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace platform
