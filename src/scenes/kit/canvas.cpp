/*
 * Makes and finds canvases and converts points between world units, screen pixels and canvas
 * units. Screen pixels are the link: the camera converts between them and the world, the canvas
 * between them and its own units, so WorldToCanvas and CanvasToWorld each chain two steps.
 */
#include "scenes/kit/canvas.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio::kit {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr const char* kSceneCanvasName = "Canvas";

}  // namespace

platform::Canvas* CreateCanvas(platform::World& world, const std::string& name, int sortingOrder) {
    platform::GameObject* o = platform::CreateUiObject(world, name, nullptr);
    auto* canvas = o->AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

platform::Canvas* CreateSceneCanvas(platform::World& world) {
    return CreateCanvas(world, kSceneCanvasName);
}

platform::Canvas* SceneCanvas(const platform::World& world) {
    // The lookup goes by name, so the scene's canvas has to keep the name CreateSceneCanvas gave
    // it.
    platform::GameObject* o = world.Find(kSceneCanvasName);
    return o ? o->GetComponent<platform::Canvas>() : nullptr;
}

Vec3 DrawFlightBow(platform::Random& random) {
    // The distance is drawn first and its sign second, so the bend is never less than 1000 to a
    // side: 1200 followed by a Value() of 0.3 gives x = -1200.
    float side = random.Range(1000.0f, 1500.0f);
    if (random.Value() < 0.5f)
        side = -side;
    const float up = random.Range(1000.0f, 2500.0f);
    return {side, up, 0};
}

std::optional<CanvasSpace> CanvasSpace::Of(const platform::World& world) {
    const platform::Camera* camera = platform::Camera::main(world);
    const platform::Canvas* canvas = SceneCanvas(world);
    if (!camera || !canvas)
        return std::nullopt;
    return CanvasSpace(*camera, *canvas);
}

Vec2 CanvasSpace::WorldToScreen(Vec3 world) const {
    return camera_->WorldToScreenPoint(world).xy();
}

Vec3 CanvasSpace::ScreenToWorld(Vec2 screen) const {
    const Vec3 p = camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y, 0};
}

Vec2 CanvasSpace::ScreenToCanvas(Vec2 screen) const {
    return canvas_->ScreenToCanvasPoint(screen);
}

Vec2 CanvasSpace::CanvasToScreen(Vec2 canvas) const {
    return canvas_->CanvasToScreenPoint(canvas);
}

Vec2 CanvasSpace::WorldToCanvas(Vec3 world) const {
    return ScreenToCanvas(WorldToScreen(world));
}

Vec3 CanvasSpace::CanvasToWorld(Vec2 canvas) const {
    return ScreenToWorld(CanvasToScreen(canvas));
}

}  // namespace bonbrio::kit
