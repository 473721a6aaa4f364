#pragma once
// World-space collider shapes and their overlap tests. Shapes are closed: a point on the border
// is inside, and shapes that only touch overlap.

#include "platform/core/math.h"

namespace platform {

struct Shape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfExtents;    // box only, along the box's own axes
    float rotation = 0;  // box only, degrees about z
    float radius = 0;    // circle only

    static Shape2D Box(Vec2 center, Vec2 halfExtents, float rotationDegrees = 0);
    static Shape2D Circle(Vec2 center, float radius);

    bool ContainsPoint(Vec2 p) const;
};

bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace platform
