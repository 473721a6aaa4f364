#pragma once
// The canvases of a scene and the three spaces its points live in: world units under the main
// camera, screen pixels (origin bottom left; a canvas object's world position is one), and
// canvas units from the canvas's centre (the anchored position of a child anchored there).

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace platform {
class Random;
class World;
}  // namespace platform

namespace bonbrio::kit {

// A screen canvas at the root of the world; canvases draw in ascending sortingOrder.
platform::Canvas* CreateCanvas(platform::World& world, const std::string& name,
                               int sortingOrder = 0);
// The scene's own canvas, the one SceneCanvas finds.
platform::Canvas* CreateSceneCanvas(platform::World& world);
// The scene's own canvas; null while there is none (a scene being built or torn down). Canvases
// of other names, such as the ads' above every scene, are never it.
platform::Canvas* SceneCanvas(const platform::World& world);

// Where a collected piece's flight to its counter bends: 1000-1500 out to a side of even odds,
// then 1000-2500 up, drawn in that order; the caller places it in its own space.
platform::Vec3 DrawFlightBow(platform::Random& random);

// Conversions between the spaces of the main camera and the scene canvas. A value to use at
// once: it does not notice either going away.
class CanvasSpace {
  public:
    // Nothing when the world has no main camera or no scene canvas.
    static std::optional<CanvasSpace> Of(const platform::World& world);
    CanvasSpace(const platform::Camera& camera, const platform::Canvas& canvas)
        : camera_(&camera), canvas_(&canvas) {}

    const platform::Canvas& canvas() const { return *canvas_; }

    platform::Vec2 WorldToScreen(platform::Vec3 world) const;
    // On the plane z = 0.
    platform::Vec3 ScreenToWorld(platform::Vec2 screen) const;
    platform::Vec2 ScreenToCanvas(platform::Vec2 screen) const;
    platform::Vec2 CanvasToScreen(platform::Vec2 canvas) const;
    platform::Vec2 WorldToCanvas(platform::Vec3 world) const;
    // On the plane z = 0.
    platform::Vec3 CanvasToWorld(platform::Vec2 canvas) const;

  private:
    const platform::Camera* camera_;
    const platform::Canvas* canvas_;
};

}  // namespace bonbrio::kit
