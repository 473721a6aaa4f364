/*
 * Finds the graphics under the pointer and turns a frame's mouse, scroll and key input into calls
 * on handlers. In the input phase OnPhase lays out the canvases, then deals with press, hold,
 * release, scroll and typing in that order. PointerDown picks one handler for the press and one
 * for the drag, PointerHeld may turn the press into a drag, and PointerUp ends both and may add a
 * click. The hit walk derives its contexts as drawing does but visits in reverse.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// Visits hit graphics top-most first (the reverse of drawing order: later siblings and
// children before their parents); stops when `visit` returns false.
template <class Visit>
bool WalkHits(detail::CastTable& table, const GameObject* o, const CanvasDrawContext& ctx, Vec2 p,
              bool blocked, const Visit& visit) {
    // The walk adds and removes no component: read the object's list as it stands.
    const auto& comps = o->components();
    bool inside = true;  // in every mask on this object
    Vec2 local;
    // When the transform has no inverse, the object can't be hit and its masks shut out their
    // children; without a mask the children are still visited.
    const bool mapped = ToLocal(ctx, p, local);
    for (auto& owned : comps) {
        Component* c = owned.get();
        if (c->IsDestroyPending() || !c->enabled())
            continue;
        // The flag is passed by value and not cleared further down, so it covers this object and
        // its whole subtree but not its siblings.
        if (auto* g = CastComponent<CanvasGroup>(table, c); g && !g->blocksRaycasts)
            blocked = true;
        if (CastComponent<RectMask>(table, c) && !(mapped && ctx.rect.Contains(local)))
            inside = false;
    }
    // A missed mask cuts off the children only. The object's own graphics are still tested below,
    // just as drawing leaves them unclipped by their own mask.
    if (inside) {
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const GameObject* ch = *it;
            if (!ch->activeSelf() || ch->IsDestroyPending())
                continue;
            const auto* rt = ch->GetComponent<RectTransform>();
            if (rt)
                rt->Follow(ctx.rect);
            // False means the visitor has had enough, and it is passed straight up so that no
            // other sibling, parent or canvas is visited.
            if (!WalkHits(table, ch, Descend(ctx, ch, rt), p, blocked, visit))
                return false;
        }
    }
    // True here means no hit on this object and that the search goes on.
    if (blocked || !mapped || !ctx.rect.Contains(local))
        return true;
    // Backwards, because a later component draws over an earlier one.
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if ((*it)->IsDestroyPending())
            continue;
        auto* g = CastComponent<Graphic>(table, it->get());
        if (g && g->enabled() && g->raycastTarget && !visit(g))
            return false;
    }
    return true;
}

template <class Visit>
void WalkAllHits(World& world, Vec2 p, const Visit& visit) {
    auto canvases = ScreenCanvases(world);
    auto& table = detail::CastTable::ThisThread();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const CanvasDrawContext ctx = CanvasRootContext(**it);
        if (!WalkHits(table, (*it)->gameObject(), ctx, p, false, visit))
            return;
    }
}

PointerHandler* AsHandler(Component* c) {
    return ComponentAs<PointerHandler>(c);
}

// The nearest object wins, and on one object the first fitting component. A handler that declines
// this kind of event is passed over, so a press can go to one widget while the drag goes to
// another above it. A null object gives null.
template <class Pred>
Component* FindHandler(GameObject* object, const Pred& wants) {
    auto& table = detail::CastTable::ThisThread();
    for (GameObject* o = object; o; o = o->parent())
        for (auto* c : o->GetComponents<Component>())
            if (auto* h = CastComponent<PointerHandler>(table, c);
                h && c->isActiveAndEnabled() && wants(*h))
                return c;
    return nullptr;
}

}  // namespace

std::vector<Graphic*> RaycastAll(World& world, Vec2 screen) {
    std::vector<Graphic*> hits;
    WalkAllHits(world, screen, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* RaycastTop(World& world, Vec2 screen) {
    Graphic* top = nullptr;
    WalkAllHits(world, screen, [&](Graphic* g) {
        top = g;
        // Stopping at the first visit is enough, as the walk begins with the top-most graphic.
        return false;
    });
    return top;
}

bool IsPointerOverUI(World& world, Vec2 screen) {
    return RaycastTop(world, screen) != nullptr;
}

bool IsPointerOverUI(World& world) {
    return IsPointerOverUI(world, world.input().mousePosition());
}

Component* FindPressHandler(GameObject* object) {
    return FindHandler(object, [](const PointerHandler& h) { return h.HandlesPress(); });
}

Component* FindDragHandler(GameObject* object) {
    return FindHandler(object, [](const PointerHandler& h) { return h.HandlesDrag(); });
}

Component* FindScrollHandler(GameObject* object) {
    return FindHandler(object, [](const PointerHandler& h) { return h.HandlesScroll(); });
}

// Building an event uses up the movement: from (10,10) to (14,10) the delta is (4,0), and a second
// call at the same point gives (0,0). Handlers that should see the same movement must share one
// event.
PointerEventData EventSystem::Event(Vec2 p) {
    PointerEventData e{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    return e;
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    // Layout comes first so that hits are tested against this frame's rectangles.
    LayoutCanvases(world_);
    Input& in = world_.input();
    const Vec2 p = in.mousePosition();
    if (in.GetMouseButtonDown())
        PointerDown(p);
    // The frame of the press is left out, so holding starts one frame later. A press and release
    // within one frame still reach both PointerDown and PointerUp.
    if (pointerDown_ && in.GetMouseButton() && !in.GetMouseButtonDown())
        PointerHeld(p);
    if (in.GetMouseButtonUp())
        PointerUp(p);
    // Scrolling is aimed at its own position, not the pointer's, and only the top-most graphic and
    // its ancestors are asked.
    if (in.ScrollThisFrame() != 0)
        if (Graphic* over = RaycastTop(world_, in.scrollPosition()))
            if (Component* c = FindScrollHandler(over->gameObject()))
                AsHandler(c)->OnScroll({in.scrollPosition(), in.scrollPosition(), {}},
                                       in.ScrollThisFrame());

    // Read after the pointer work, so a press that moves the focus decides who gets this frame's
    // text.
    InputField* field = focused_.get();
    if (field && !field->isActiveAndEnabled()) {
        field->DeactivateInputField();
        field = nullptr;
    }
    if (field && (!in.TextThisFrame().empty() || !in.KeysThisFrame().empty()))
        field->ProcessTyping(in.TextThisFrame(), in.KeysThisFrame());
}

void EventSystem::SetFocusedField(InputField* field) {
    InputField* old = focused_.get();
    // The new field is stored before the old one is deactivated, so code run by that call already
    // finds the new focus. Setting the same field again deactivates nothing, and null clears the
    // focus.
    focused_ = field;
    if (old && old != field)
        old->DeactivateInputField();
}

bool EventSystem::WantsTextInput() const {
    const InputField* f = focused_.get();
    return f && f->isFocused() && f->isActiveAndEnabled() && !f->readOnly;
}

void EventSystem::PointerDown(Vec2 p) {
    pointerDown_ = true;
    // Both positions start at the press, so the first event has no movement.
    pressPosition_ = lastPosition_ = p;
    dragging_ = false;
    Graphic* hit = RaycastTop(world_, p);
    GameObject* over = hit ? hit->gameObject() : nullptr;
    // Press and drag handlers are looked up separately and may be the same component. Over empty
    // space both are null and no click can follow.
    press_ = over ? FindPressHandler(over) : nullptr;
    drag_ = over ? FindDragHandler(over) : nullptr;
    eligibleForClick_ = press_.get() != nullptr;

    // A press anywhere but on the focused field ends its edit.
    if (InputField* f = focused_.get(); f && press_.get() != f)
        f->DeactivateInputField();

    const PointerEventData e = Event(p);
    // The references are read again before each call, since the calls before it may have removed a
    // handler.
    if (auto* h = AsHandler(press_.get()))
        h->OnPointerDown(e);
    if (auto* d = AsHandler(drag_.get()))
        d->OnInitializePotentialDrag(e);
}

void EventSystem::PointerHeld(Vec2 p) {
    auto* d = AsHandler(drag_.get());
    if (!d) {
        // The position is tracked even without a drag handler, so the release reports only the
        // last step.
        lastPosition_ = p;
        return;
    }
    if (!dragging_) {
        // The distance grows with pixel density: 10 pixels at 96 dpi, 20 at 192. A dpi below 1
        // counts as 1.
        const float threshold = dragThreshold * std::max(1.0f, world_.screen().dpi) / 96.0f;
        // The last position stays put below the threshold. With a press at x = 100 and a threshold
        // of 10, moves to 104 and 108 are held back and the first event at 112 carries all 12
        // pixels.
        if (d->UsesDragThreshold() && (p - pressPosition_).Length() < threshold)
            return;
        dragging_ = true;
        // The drag takes the pointer from a press handler that does not drag.
        if (press_.get() && press_.get() != drag_.get()) {
            if (auto* h = AsHandler(press_.get()))
                h->OnPointerUp(Event(p));
            press_.reset();
        }
        // A press handler that was released above can't be clicked any more. One that is also the
        // drag handler stays eligible, so a drag ending over it still clicks.
        eligibleForClick_ = eligibleForClick_ && press_.get() == drag_.get();
        // Begin and first drag share one event; a second call to Event would give the drag a zero
        // delta.
        const PointerEventData e = Event(p);
        d->OnBeginDrag(e);
        d->OnDrag(e);
        return;
    }
    if (p == lastPosition_)
        return;
    d->OnDrag(Event(p));
}

void EventSystem::PointerUp(Vec2 p) {
    if (!pointerDown_)
        return;
    pointerDown_ = false;
    if (dragging_)
        if (auto* d = AsHandler(drag_.get())) {
            // Movement in the frame of the release is delivered as a last drag before the drag
            // ends.
            if (!(p == lastPosition_))
                d->OnDrag(Event(p));
            d->OnEndDrag(Event(p));
        }
    Component* pressed = press_.get();
    const PointerEventData e = Event(p);
    if (auto* h = AsHandler(pressed)) {
        h->OnPointerUp(e);
        // A click needs the release over the same handler.
        Graphic* hit = RaycastTop(world_, p);
        Component* under = hit ? FindPressHandler(hit->gameObject()) : nullptr;
        // The reference is checked once more because OnPointerUp may have destroyed the handler,
        // which would leave the plain pointers dangling.
        if (eligibleForClick_ && under == pressed && press_.get())
            h->OnPointerClick(e);
    }
    // Cleared after the callbacks, so pressedHandler and isDragging still describe the gesture
    // while they run.
    press_.reset();
    drag_.reset();
    dragging_ = false;
    eligibleForClick_ = false;
}

}  // namespace platform
