#pragma once
// 2D colliders. A collider takes its object's world position, rotation and lossy scale; `offset`
// is in the object's local space. Only enabled colliders on active objects take part in ray
// casts and contacts.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics2d/shape2d.h"

namespace platform {

class Collider2D : public Component {
  public:
    Collider2D();

    Vec2 offset;
    // A trigger reports contacts (TriggerListener) and is still hit by ray casts.
    bool isTrigger = false;

    // The shape in world space as the object stands now.
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().ContainsPoint(worldPoint); }
    // Depth of the object: a smaller z is nearer the viewer.
    float Depth() const;
    // Creation order of colliders, for ties.
    std::uint64_t sequence() const { return sequence_; }

    // Joins the physics world while enabled on an active object.
    void OnEnable() final;
    void OnDisable() final;

  protected:
    Vec2 WorldCenter() const;

  private:
    std::uint64_t sequence_;
};

// A rectangle of `size` around the offset. It turns with the object (world rotation about z).
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
    Shape2D WorldShape() const override;
};

// A circle; its radius is scaled by the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    Shape2D WorldShape() const override;
};

}  // namespace platform
