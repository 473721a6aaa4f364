/*
 * Computes rectangles from anchors, pivot and size, and moves objects when the point their
 * position is measured from shifts. Sizes are worked out on demand by climbing the parents, while
 * positions live in the object's transform beside a remembered anchor reference. Follow compares
 * that reference with the current one and moves the object by the difference. Setters call Follow,
 * change a value and then lay out the subtree; world queries first bring the whole chain of
 * ancestors up to date.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform* EnsureRectTransform(GameObject* object) {
    if (!object)
        return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>())
        return rt;
    return object->AddComponent<RectTransform>();
}

GameObject* CreateUiObject(World& world, std::string name, GameObject* parent) {
    GameObject* o = world.CreateObject(std::move(name), parent);
    RectTransform* rt = EnsureRectTransform(o);
    rt->FollowChain();
    rt->Layout();
    return o;
}

Rect RectTransform::ParentRect() const {
    const GameObject* p = gameObject()->parent();
    if (p)
        if (auto* prt = p->GetComponent<RectTransform>())
            return prt->rect();
    // Without a parent rectangle the anchors have no span: the size is sizeDelta alone and the
    // reference is the parent's origin.
    return {};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& pr) const {
    Vec2 s;
    const Canvas* c = canvasDriven_ ? gameObject()->GetComponent<Canvas>() : nullptr;
    if (c)
        s = c->size();
    else
        s = Mul({pr.width, pr.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks the point between the anchors. For a parent from -500, 1000 wide, anchors
    // 0.2 and 0.6 with pivot 0.5 give 0.4, hence -100.
    const Vec2 anchor = Mix(anchorMin_, anchorMax_, pivot_);
    return Vec2{pr.x, pr.y} + Mul({pr.width, pr.height}, anchor);
}

void RectTransform::Follow() const {
    Follow(ParentRect());
}

// If the reference goes from -100 to -120, an object at -70 moves to -90 and its anchoredPosition
// stays 30. The first call only records the reference, so a position set earlier stands.
void RectTransform::Follow(const Rect& parentRect) const {
    if (canvasDriven_)
        return;
    const Vec2 ref = AnchorReference(parentRect);
    if (laidOut_ && !(ref == reference_)) {
        GameObject* o = gameObject();
        const Vec2 moved = ref - reference_;
        o->SetLocalPosition(o->localPosition() + Vec3(moved));
    }
    reference_ = ref;
    laidOut_ = true;
}

void RectTransform::FollowChain() const {
    // Top down: a screen canvas first takes its place and size, then each rectangle below it.
    GameObject* chain[64];
    int n = 0;
    for (GameObject* o = gameObject(); o && n < 64; o = o->parent())
        chain[n++] = o;
    for (int i = n - 1; i >= 0; --i) {
        if (auto* c = chain[i]->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            // A root canvas sets its own place and size, on which the rectangles below depend, so
            // it must come before them.
            c->Place();
            continue;
        }
        if (auto* rt = chain[i]->GetComponent<RectTransform>())
            rt->Follow();
    }
}

// Hands its own rectangle down, so children need not climb the tree again. A child without a
// RectTransform ends the descent on its branch.
void RectTransform::LayoutSubtree(const Rect& parentRect) const {
    Follow(parentRect);
    const Rect own = RectIn(parentRect);
    for (auto* ch : gameObject()->children())
        if (auto* rt = ch->GetComponent<RectTransform>())
            rt->LayoutSubtree(own);
}

void RectTransform::Layout() const {
    LayoutSubtree(ParentRect());
}

Vec2 RectTransform::anchoredPosition() const {
    // The parent may have changed size since the last layout; without this the result would be
    // measured from an outdated reference.
    Follow();
    return gameObject()->localPosition().xy() - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Follow();
    GameObject* o = gameObject();
    const Vec3 lp = o->localPosition();
    o->SetLocalPosition({reference_.x + v.x, reference_.y + v.y, lp.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Must run with the old anchors. An object never laid out records its reference here;
    // otherwise Layout would merely record the new one, leave the object in place and change its
    // anchoredPosition.
    Follow();
    anchorMin_ = min;
    anchorMax_ = max;
    Layout();
}

void RectTransform::SetPivot(Vec2 v) {
    Follow();
    pivot_ = v;
    Layout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Follow();
    sizeDelta_ = v;
    // The object's own reference does not depend on sizeDelta, but its children's do.
    Layout();
}

void RectTransform::SetSize(Vec2 s) {
    const Rect pr = ParentRect();
    // Inverts the size formula: 300 wide in a parent of 1000 with anchors 0 and 1 needs a
    // sizeDelta of -700.
    SetSizeDelta(s - Mul({pr.width, pr.height}, anchorMax_ - anchorMin_));
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Keeps the opposite edge still. With position 10, sizeDelta 100 and pivot 0.5 the offsets are
    // -40 and 60. Setting the minimum to -20 gives d = 20, sizeDelta 80 and position 20, so the
    // maximum remains 60.
    const Vec2 d = v - offsetMin();
    const Vec2 pos = anchoredPosition();
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(pos + Mul(d, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    const Vec2 pos = anchoredPosition();
    SetSizeDelta(sizeDelta_ + d);
    // The mirror case: growth at the upper edge shifts the pivot by its own fraction, leaving
    // offsetMin unchanged.
    SetAnchoredPosition(pos + Mul(d, pivot_));
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    FollowChain();
    const Rect r = rect();
    const GameObject* o = gameObject();
    corners[0] = o->TransformPoint({r.x, r.y, 0});
    corners[1] = o->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = o->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = o->TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::worldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners count, since under rotation any of them can be the extreme one.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 RectTransform::worldCenter() const {
    FollowChain();
    const Rect r = rect();
    return gameObject()->TransformPoint(Vec3(r.Center()));
}

Vec2 RectTransform::WorldToLocalPoint(Vec2 world) const {
    FollowChain();
    return gameObject()->InverseTransformPoint(Vec3(world)).xy();
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    return rect().Contains(WorldToLocalPoint(world));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first canvas found: nested ones are passed over in favour of the
    // highest.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

}  // namespace platform
