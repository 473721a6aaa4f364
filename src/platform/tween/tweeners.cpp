/*
 * Turns timeline progress into values written to a game object. Begin captures the start once,
 * when the delay is over, and each Seek computes the value for the requested progress from that
 * start alone, so forward steps, jumps and rewinds share one route. PropertyTween blends four
 * float lanes between start and end, with Read and Write mapping lanes to the chosen property.
 * PathTween evaluates a path instead, building it in Begin when it must start at the object's
 * current position.
 */
#include "platform/tween/tweeners.h"

#include "platform/core/game_object.h"

namespace platform::detail {

// The lane in `to` has to match the property: X uses lane 0, Y lane 1, Z lane 2, a rotation lane 0
// and Alpha lane 3. A PositionY tween to 5 therefore needs {0, 5, 0, 0}.
PropertyTween::PropertyTween(TweenManager& m, GameObject* object, Property property, Values to)
    : TweenState(m), property_(property), to_(to) {
    hasTarget = true;
    target = object;
}

// Needed before a colour or anchored tween begins, since Read and Write use these pointers
// directly. Both must belong to `c`, whose Ref is what tells when they stop being valid.
void PropertyTween::SetComponent(Component* c, ColorTarget* color, AnchoredTarget* anchored) {
    component_ = c;
    color_ = color;
    anchored_ = anchored;
}

bool PropertyTween::Alive() const {
    if (!target)
        return false;
    // The object can outlive its component, and the raw interface pointers would then dangle, so
    // the component is checked separately.
    if ((color_ || anchored_) && !component_)
        return false;
    return true;
}

PropertyTween::Values PropertyTween::Read() const {
    // Begin and Seek test Alive() first, so the target exists here.
    GameObject* o = target.get();
    switch (property_) {
        case Property::Position:
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ: {
            const Vec3 p = o->position();
            return {p.x, p.y, p.z, 0};
        }
        case Property::LocalPosition:
        case Property::LocalPositionX:
        case Property::LocalPositionY: {
            const Vec3 p = o->localPosition();
            return {p.x, p.y, p.z, 0};
        }
        case Property::LocalScale: {
            const Vec3 s = o->localScale();
            return {s.x, s.y, s.z, 0};
        }
        case Property::Rotation:
            return {o->rotation(), 0, 0, 0};
        case Property::LocalRotation:
            return {o->localRotation(), 0, 0, 0};
        case Property::Anchored:
        case Property::AnchoredX:
        case Property::AnchoredY: {
            const Vec2 a = anchored_->TweenAnchoredPosition();
            return {a.x, a.y, 0, 0};
        }
        case Property::Color:
        case Property::Alpha: {
            const platform::Color c = color_->TweenColor();
            return {c.r, c.g, c.b, c.a};
        }
    }
    return {};
}

// Uses the same lane layout as Read. Lanes that the property does not own are blended too, but
// ignored here.
void PropertyTween::Write(const Values& v) {
    GameObject* o = target.get();
    switch (property_) {
        case Property::Position:
            o->SetPosition({v[0], v[1], v[2]});
            break;
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ: {
            // One axis only: the others stay free for other tweens.
            Vec3 p = o->position();
            if (property_ == Property::PositionX)
                p.x = v[0];
            if (property_ == Property::PositionY)
                p.y = v[1];
            if (property_ == Property::PositionZ)
                p.z = v[2];
            o->SetPosition(p);
            break;
        }
        case Property::LocalPosition:
            o->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Property::LocalPositionX:
        case Property::LocalPositionY: {
            Vec3 p = o->localPosition();
            if (property_ == Property::LocalPositionX)
                p.x = v[0];
            if (property_ == Property::LocalPositionY)
                p.y = v[1];
            o->SetLocalPosition(p);
            break;
        }
        case Property::LocalScale:
            o->SetLocalScale({v[0], v[1], v[2]});
            break;
        case Property::Rotation:
            o->SetRotation(v[0]);
            break;
        case Property::LocalRotation:
            o->SetLocalRotation(v[0]);
            break;
        case Property::Anchored:
            anchored_->SetTweenAnchoredPosition({v[0], v[1]});
            break;
        case Property::AnchoredX:
        case Property::AnchoredY: {
            // Read afresh on each write, so an X tween and a Y tween can run on one object
            // together.
            Vec2 a = anchored_->TweenAnchoredPosition();
            if (property_ == Property::AnchoredX)
                a.x = v[0];
            if (property_ == Property::AnchoredY)
                a.y = v[1];
            anchored_->SetTweenAnchoredPosition(a);
            break;
        }
        case Property::Color:
            color_->SetTweenColor({v[0], v[1], v[2], v[3]});
            break;
        case Property::Alpha:
            // Opacity only: the colour stays free for other tweens.
            color_->SetTweenColor(color_->TweenColor().WithAlpha(v[3]));
            break;
    }
}

void PropertyTween::Begin() {
    if (!Alive())
        return;
    // Captured after the delay rather than at creation, so changes made in between count. With
    // relative set, a start of 2 and a `to` of 3 end at 5.
    from_ = Read();
    for (std::size_t i = 0; i < 4; ++i)
        end_[i] = relative ? from_[i] + to_[i] : to_[i];
}

void PropertyTween::Seek(double, double to, bool, bool) {
    if (!Alive())
        return;
    const float e = EaseAt(static_cast<float>(to));
    Values v;
    // Nothing limits e here, so an ease that overshoots carries the value past its end: from 0 to
    // 10, an e of 1.1 writes 11. Rotations blend as plain numbers: 350 to 10 passes through 180
    // instead of taking the short way round.
    for (std::size_t i = 0; i < 4; ++i)
        v[i] = from_[i] + (end_[i] - from_[i]) * e;
    Write(v);
}

PathTween::PathTween(TweenManager& m, GameObject* object, std::vector<Vec3> waypoints,
                     PathType type, bool local)
    : TweenState(m),
      waypoints_(std::move(waypoints)),
      type_(type),
      local_(local),
      fromCurrent_(true) {
    hasTarget = true;
    target = object;
}

// The path is complete already, so Begin leaves it alone and the object jumps to the path's start
// on the first step.
PathTween::PathTween(TweenManager& m, GameObject* object, Path path, bool local)
    : TweenState(m), local_(local), fromCurrent_(false), path_(std::move(path)) {
    hasTarget = true;
    target = object;
}

void PathTween::Begin() {
    if (!fromCurrent_ || !target)
        return;
    std::vector<Vec3> points;
    points.reserve(waypoints_.size() + 1);
    // The current position becomes the first point, so three waypoints make a path of four points
    // and the motion starts without a jump. It is read in the same space, local or world, that
    // Seek writes.
    points.push_back(local_ ? target->localPosition() : target->position());
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = Path::Through(std::move(points), type_);
}

void PathTween::Seek(double, double to, bool, bool) {
    GameObject* o = target.get();
    // The path is still empty if the target was already gone when Begin ran.
    if (!o || path_.empty())
        return;
    const Vec3 p = path_.Evaluate(EaseAt(static_cast<float>(to)));
    if (local_)
        o->SetLocalPosition(p);
    else
        o->SetPosition(p);
}

}  // namespace platform::detail
