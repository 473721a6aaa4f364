/*
 * Moves a content rectangle behind a view by drag, wheel, glide and spring. The bounds of both are
 * expressed in the space of the content's parent, and Offset tells how far the content must move
 * to cover the view again. Drag events place the content directly and LateUpdate measures its
 * speed; after release LateUpdate uses that speed to glide or spring back. It also compares the
 * position with the previous frame's to report changes.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an over-pull shows: it grows ever slower as the pull approaches the view's size.
float RubberBand(float overPull, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // In a view of 1000, a pull of 500 shows as about 216. The result keeps the pull's sign and
    // stays below the view's size.
    const float a = std::abs(overPull);
    return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overPull < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` with a response time of about `smoothTime`.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below valid when the caller passes zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (next > target)) {
        // The test covers both directions, rising past the target and falling past it. Clearing
        // the speed keeps the next frame from carrying on beyond it.
        next = target;
        speed = 0;
    }
    return next;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get())
        return v;
    return EnsureRectTransform(gameObject());
}

// Uses the content's parent space so the result compares directly with ContentBounds. A rotated or
// scaled view yields its bounding box there; without content or a parent, world space serves.
ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    const GameObject* space = c ? c->gameObject()->parent() : nullptr;
    Vec3 corners[4];
    v->GetWorldCorners(corners);
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& w : corners) {
        const Vec2 p = space ? space->InverseTransformPoint(w).xy() : w.xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    // Callers check content first; it is dereferenced without a test here.
    RectTransform* c = content.get();
    const GameObject* o = c->gameObject();
    const Rect r = c->rect();
    const Vec3 lp = o->localPosition();
    const Vec3 s = o->localScale();
    Bounds b{{lp.x + r.x * s.x, lp.y + r.y * s.y},
             {lp.x + (r.x + r.width) * s.x, lp.y + (r.y + r.height) * s.y}};
    // A negative scale turns the edges round, and the later comparisons need min below max.
    for (int a = 0; a < 2; ++a)
        if (Get(b.min, a) > Get(b.max, a))
            std::swap(At(b.min, a), At(b.max, a));
    // Content smaller than the view grows about its pivot, so it stays where it is pinned.
    const Bounds view = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // For a view of 1000, content of 400 and pivot 1, the excess of 600 all goes below min, so
        // the content stays pinned at its upper edge.
        const float excess =
            (Get(view.max, a) - Get(view.min, a)) - (Get(b.max, a) - Get(b.min, a));
        if (excess > 0) {
            At(b.min, a) -= excess * Get(pivot, a);
            At(b.max, a) += excess * (1 - Get(pivot, a));
        }
    }
    return b;
}

// Returns the correction to add after a move by `delta`, or zero when none is needed. If the view
// starts at 0 and the moved content at 50, the result is -50.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content)
        return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical))
            continue;
        // ContentBounds is at least as large as the view, so a gap can open at one edge only and
        // the else branch suffices.
        if (Get(c.min, a) > Get(view.min, a))
            At(offset, a) = Get(view.min, a) - Get(c.min, a);
        else if (Get(c.max, a) < Get(view.max, a))
            At(offset, a) = Get(view.max, a) - Get(c.max, a);
    }
    return offset;
}

Vec2 ScrollRect::PointerInContentParent(Vec2 screen) const {
    const GameObject* space = content ? content->gameObject()->parent() : nullptr;
    return space ? space->InverseTransformPoint(Vec3(screen)).xy() : screen;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c)
        return;
    // A disabled axis keeps its current value, so callers may pass both without checking.
    Vec2 now = c->anchoredPosition();
    if (!horizontal)
        p.x = now.x;
    if (!vertical)
        p.y = now.y;
    if (p == now)
        return;
    c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // A press stops a running glide even if no drag follows.
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content)
        return;
    dragging_ = true;
    // Starts from the press, not the current position, so the distance spent reaching the drag
    // threshold is not lost.
    pointerStart_ = PointerInContentParent(e.pressPosition);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content)
        return;
    const Vec2 pointer = PointerInContentParent(e.position);
    // Measured from the start of the drag rather than added up per event, so a pointer that
    // returns to its start brings the content back, even after an over-pull.
    Vec2 pos = contentStart_ + (pointer - pointerStart_);
    const Vec2 offset = Offset(pos - content->anchoredPosition());
    // First puts the content exactly at the edge; elastic movement then gives back a damped part.
    // Pulled 200 too far in a view of 1000, the offset is -200 and about 99 is returned, so the
    // content rests 99 past the edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (Get(offset, a) != 0)
                At(pos, a) -= RubberBand(Get(offset, a), Get(view.max, a) - Get(view.min, a));
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // Leaves velocity alone: LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData&, float lines) {
    RectTransform* c = content.get();
    if (!isActiveAndEnabled() || !c || dragging_)
        return;
    velocity = {};
    // Wheel away (positive) brings the upper part into view: the content moves down.
    const float step = -lines * scrollSensitivity;
    // With both axes enabled the wheel moves only the vertical one.
    Vec2 delta{horizontal && !vertical ? step : 0, vertical ? step : 0};
    // Applies to elastic movement too, so the wheel stops at the edge instead of pulling past it.
    delta += Offset(delta);  // none when unrestricted
    SetContentPosition(c->anchoredPosition() + delta);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c)
        return;
    // Unscaled time keeps scrolling alive while the game's time is paused. A zero step is refused
    // because the speed below divides by it.
    const float dt = world().time().unscaledDeltaTime;
    if (dt <= 0)
        return;
    const Vec2 offset = Offset({0, 0});
    Vec2 pos = c->anchoredPosition();
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        for (int a = 0; a < 2; ++a) {
            const bool enabledAxis = a == 0 ? horizontal : vertical;
            float& v = At(velocity, a);
            if (!enabledAxis) {
                v = 0;
            } else if (movementType == MovementType::Elastic && Get(offset, a) != 0) {
                // Outside the edge the spring takes over from the glide, starting with the speed
                // the glide had.
                const float target = Get(pos, a) + Get(offset, a);
                At(pos, a) = Spring(Get(pos, a), target, v, elasticity, dt);
                if (std::abs(v) < 1)
                    v = 0;
                // Lands exactly on the edge once slow and close, which ends the spring and the
                // change events it causes.
                if (v == 0 && std::abs(target - Get(pos, a)) < 0.01f)
                    At(pos, a) = target;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 s.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1)
                    v = 0;
                At(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        // The glide may have run past an edge within this frame; this brings it back before the
        // position is written.
        if (movementType == MovementType::Clamped)
            pos += Offset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    const Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrevious_) {
        const Vec2 measured = (now - previous_) / dt;
        // Smooths the measured speed so one uneven frame does not decide the glide. A frame of
        // 0.02 s takes in 20% of the new value, and one of 0.1 s or longer takes all of it.
        const float k = std::min(1.0f, dt * 10);
        velocity = velocity + (measured - velocity) * k;
    }
    // Compares positions across frames, so moves made by other code are reported too. The first
    // frame has nothing to compare with.
    if (hasPrevious_ && !(now == previous_))
        onValueChanged.Invoke(normalizedPosition());
    previous_ = now;
    hasPrevious_ = true;
}

float ScrollRect::NormalizedOnAxis(int a) const {
    if (!content)
        return 0;
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float span = (Get(c.max, a) - Get(c.min, a)) - (Get(view.max, a) - Get(view.min, a));
    // Nothing to scroll, and no span to divide by.
    if (span <= 0)
        return Get(view.min, a) > Get(c.min, a) ? 1.0f : 0.0f;
    // Content of 1500 in a view of 1000 has a span of 500. With the lower edges level this gives
    // 0, and with the content's edge 500 below the view's it gives 1. An over-pull can lead
    // outside that range.
    return (Get(view.min, a) - Get(c.min, a)) / span;
}

void ScrollRect::SetNormalizedOnAxis(int a, float value) {
    RectTransform* ct = content.get();
    if (!ct)
        return;
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    const float span = (Get(c.max, a) - Get(c.min, a)) - (Get(view.max, a) - Get(view.min, a));
    // Solves the formula of NormalizedOnAxis for the content's lower edge: 0.5 with a span of 500
    // puts it 250 below the view's. The value is not clamped.
    const float wantMin = Get(view.min, a) - value * span;
    const float delta = wantMin - Get(c.min, a);
    Vec2 p = ct->anchoredPosition();
    At(p, a) += delta;
    // Bypasses SetContentPosition, so this also works on an axis that is disabled for dragging.
    ct->SetAnchoredPosition(p);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(1, v);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(0, v);
}

}  // namespace platform
