/*
 * Implements the transform, active state, child order and path lookup of the object tree. World
 * values are not cached: reads walk the parent chain, and the world setters convert to local
 * values through the parent. Changes of the active flag or parent note the old hierarchy state,
 * apply the change, and then have PropagateActive tell the world if the result differs. Root
 * objects take their order from the world's own list.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

bool GameObject::survivesSceneLoad() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->persistent_)
            return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    // Must be read before the flag changes. Under an inactive parent it is false both before and
    // after, so the world is not told.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool was_active) {
    const bool now = activeInHierarchy();
    if (was_active == now)
        return;
    if (now)
        world_->ActivateSubtree(this);
    else
        world_->DeactivateSubtree(this);
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, then rotates, then moves, from this object up to its root. With scale 2,
    // rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and at last (5, 2).
    for (const GameObject* o = this; o; o = o->parent_) {
        Vec2 xy = Rotate({p.x * o->localScale_.x, p.y * o->localScale_.y}, o->localRotation_);
        p = Vec3(xy.x, xy.y, p.z * o->localScale_.z) + o->localPosition_;
    }
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world_point) const {
    // The recursion undoes the root first, then each level reverses the steps: (5, 2) becomes (0,
    // 2), (2, 0) and (1, 0) with the numbers used in TransformPoint.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world_point) : world_point;
    p = p - localPosition_;
    Vec2 xy = Rotate({p.x, p.y}, -localRotation_);
    // An axis scaled to zero has lost its coordinate, so it maps to 0 instead of dividing by zero.
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(xy.x, localScale_.x), safe(xy.y, localScale_.y), safe(p.z, localScale_.z)};
}

Vec3 GameObject::position() const {
    // The local position is expressed in the parent's space, so it goes through the parent's
    // transform and not this object's own.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

// The sum is not wrapped: 270 under a parent at 180 reads as 450.
float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_)
        r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float d) {
    localRotation_ = d - (parent_ ? parent_->rotation() : 0);
}

// Combines scales along the chain without regard to rotation, so with uneven scales under rotated
// parents it only approximates the real shape.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = Scale(s, o->localScale_);
    return s;
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    // Moving an object below its own descendant would close a loop, and each walk up the parents
    // would never end.
    if (p == parent_ || p == this || (p && p->IsChildOf(this)))
        return;
    if (destroying_ || (p && p->destroying_))
        return;  // its tree is being taken apart this very moment
    // These four depend on the current parent, so they are taken before Reparent changes it.
    const bool was = activeInHierarchy();
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    world_->Reparent(this, p);
    world_->MarkTreeChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        // A world scale of 3 under a parent scale of 2 gives a local 1.5. Under a zero scale no
        // local value can restore it, so the world value is kept as the local one.
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    // Moving an active object under an inactive parent deactivates its subtree here, and the
    // reverse move activates it.
    PropagateActive(was);
}

GameObject* GameObject::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    // Removed first, so the index counts among the other siblings: in A, B, C, moving A to 2
    // leaves B, C and then gives B, C, A. The clamp follows the removal because the list is now
    // one shorter.
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()));
}

// Takes the first match in child order at each step and never backtracks: with two children named
// A, the path A/B looks only inside the first. An empty path gives null, and a trailing slash is
// ignored.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* c : cur->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor)
            return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> c, ComponentKind kind) {
    Component* raw = c.get();
    raw->owner_ = this;
    // Set before the component is listed, because cast lookups use this number to pick their table
    // row.
    raw->class_ = kind.componentClass;
    raw->updates_ = kind.updates;
    raw->lateUpdates_ = kind.lateUpdates;
    world_->MarkTreeChanged();
    components_.push_back(std::move(c));
    // Comes last, so the world sees a component that already has its owner and can be found on it.
    world_->OnComponentAttached(raw);
}

}  // namespace platform
