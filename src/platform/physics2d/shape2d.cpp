/*
 * Decides whether points and pairs of shapes touch. Overlaps picks a test by the two kinds:
 * circles compare centre distance, two boxes are projected on their side normals, and a mixed pair
 * moves the circle's centre into the box's frame, where the box is axis-aligned. The tests count
 * on sizes that are not negative, which the Box and Circle factories ensure by taking absolute
 * values.
 */
#include "platform/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Absorbs float noise from rotations so that shapes that touch exactly still count.
constexpr float kEpsilon = 1e-5f;

struct Axes {
    Vec2 u, v;  // the box's unit x and y axes in world space
};

Axes AxesOf(const Shape2D& box) {
    const float r = box.rotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {{c, s}, {-s, c}};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The point in the box's own frame (origin at its centre, axes along its sides).
Vec2 ToBoxFrame(const Shape2D& box, Vec2 p) {
    const Axes ax = AxesOf(box);
    const Vec2 d = p - box.center;
    return {Dot(d, ax.u), Dot(d, ax.v)};
}

bool BoxBox(const Shape2D& a, const Shape2D& b) {
    const Axes aa = AxesOf(a), ba = AxesOf(b);
    const Vec2 d = b.center - a.center;
    // Separating axis test on the four side normals.
    for (Vec2 axis : {aa.u, aa.v, ba.u, ba.v}) {
        // Half the length of the box's shadow on the axis. With half extents (1, 1) and an axis at
        // 45 degrees to the sides, that is 0.707 + 0.707 = 1.414.
        const float ra = a.halfExtents.x * std::abs(Dot(aa.u, axis)) +
                         a.halfExtents.y * std::abs(Dot(aa.v, axis));
        const float rb = b.halfExtents.x * std::abs(Dot(ba.u, axis)) +
                         b.halfExtents.y * std::abs(Dot(ba.v, axis));
        // One axis with a gap proves the boxes apart. For rectangles these four axes are enough,
        // so passing them all means overlap.
        if (std::abs(Dot(d, axis)) > ra + rb + kEpsilon)
            return false;
    }
    return true;
}

bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
    const Vec2 p = ToBoxFrame(box, circle.center);
    // The box point closest to the circle's centre. A centre inside the box is its own nearest
    // point, so the distance is 0 and any radius overlaps.
    const Vec2 nearest{std::clamp(p.x, -box.halfExtents.x, box.halfExtents.x),
                       std::clamp(p.y, -box.halfExtents.y, box.halfExtents.y)};
    return (p - nearest).Length() <= circle.radius + kEpsilon;
}

}  // namespace

Shape2D Shape2D::Box(Vec2 center, Vec2 halfExtents, float rotationDegrees) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    // std::clamp in BoxCircle needs its lower bound not above its upper one, which negative
    // extents would break.
    s.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y)};
    s.rotation = rotationDegrees;
    return s;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

bool Shape2D::ContainsPoint(Vec2 p) const {
    if (kind == Kind::Circle)
        return (p - center).Length() <= radius + kEpsilon;
    const Vec2 local = ToBoxFrame(*this, p);
    return std::abs(local.x) <= halfExtents.x + kEpsilon &&
           std::abs(local.y) <= halfExtents.y + kEpsilon;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle)
        return (a.center - b.center).Length() <= a.radius + b.radius + kEpsilon;
    if (a.kind == K::Box && b.kind == K::Box)
        return BoxBox(a, b);
    return a.kind == K::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

}  // namespace platform
