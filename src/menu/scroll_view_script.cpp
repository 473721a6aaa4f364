/*
 * Moves the scrolling content so that a chosen item lands at the middle of the mask, and freezes
 * vertical scrolling for a time. CenterOnItem compares the two centres in the scroll object's own
 * space and shifts the content by the difference, while StopScrollRect starts a routine that turns
 * vertical scrolling back on after its wait.
 */
#include "menu/scroll_view_script.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace bonbrio {

using platform::Vec2;
using platform::Vec3;

Vec3 ScrollViewScript::GetWidgetWorldPoint(const platform::RectTransform* target) {
    target->FollowChain();
    const platform::Rect r = target->rect();
    const Vec2 pivot = target->pivot();
    // The local position marks the pivot, not the centre. With pivot (0, 1) and a size of 200 by
    // 100 the offset to the centre is (100, -50).
    const Vec3 offset{(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height, 0};
    const platform::GameObject* o = target->gameObject();
    const Vec3 local = o->localPosition() + offset;
    const platform::GameObject* parent = o->parent();
    return parent ? parent->TransformPoint(local) : local;
}

void ScrollViewScript::CenterOnItem(platform::RectTransform* target) {
    platform::ScrollRect* scroll = scrollRect.get();
    platform::RectTransform* mask = _MaskTransform.get();
    platform::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!target || !scroll || !mask || !content)
        return;
    const platform::GameObject* space = scroll->gameObject();
    const Vec3 maskCenter = space->InverseTransformPoint(GetWidgetWorldPoint(mask));
    const Vec3 itemCenter = space->InverseTransformPoint(GetWidgetWorldPoint(target));
    const Vec3 d = maskCenter - itemCenter;
    Vec2 p = content->anchoredPosition() +
             Vec2{scroll->horizontal ? d.x : 0, scroll->vertical ? d.y : 0};
    platform::RectTransform* view = scroll->viewport
                                        ? scroll->viewport.get()
                                        : platform::EnsureRectTransform(scroll->gameObject());
    // A view 800 high over content 3000 high gives -2200, so p.y is held between -2200 and 0.
    const float lowest = view->rect().height - content->rect().height;
    if (p.y > 0)
        p.y = 0;
    if (p.y < lowest)
        p.y = lowest;
    content->SetAnchoredPosition(p);
}

void ScrollViewScript::StopScrollRect(float stopTime) {
    StartRoutine(_StopScrollRect(stopTime));
}

platform::Routine ScrollViewScript::_StopScrollRect(float stopTime) {
    platform::ScrollRect* scroll = scrollRect.get();
    if (!scroll)
        co_return;
    scroll->StopMovement();
    scroll->vertical = false;
    // A later stop holds the map for its own full time.
    const int stop = ++stops_;
    co_await platform::Seconds(stopTime);
    // If a second stop comes during the first one's wait, stops_ goes from 1 to 2; the first
    // wakes, finds its 1 out of date and leaves scrolling off. The reference is read again because
    // the scroll view may have gone during the wait.
    if (stop == stops_)
        if (platform::ScrollRect* s = scrollRect.get())
            s->vertical = true;
}

}  // namespace bonbrio
