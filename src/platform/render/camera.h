#pragma once
// Orthographic camera. orthographicSize is half the visible height in world units; the aspect
// follows the screen. Screen points are pixels (origin bottom left, y up); viewport points run
// 0..1 over the screen. The camera looks from its object's position (rotation and scale of the
// camera object are ignored). The z of a screen or viewport point is the distance along the
// view axis: world z minus the camera's z.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class World;

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

    // The first enabled camera of the current world tagged "MainCamera", else any camera.
    static Camera* main();
    static Camera* main(const World& world);

    float aspect() const;  // width / height of the screen
    float pixelWidth() const;
    float pixelHeight() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // z of the result is the camera's z plus screen.z (a pointer point lands on the camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Pixels per world unit at the current screen size.
    float PixelsPerUnit() const;
    // The visible area in world units (width, height).
    Vec2 WorldSize() const;
};

}  // namespace platform
