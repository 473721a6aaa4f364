/*
 * Finds the camera to draw with and converts points between world, screen and viewport space.
 * World and screen are linked by one scale, PixelsPerUnit, about the camera's position, which
 * lands on the middle of the screen. The viewport conversions to and from the world go through
 * screen pixels, so both directions rest on the same pair of formulas.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

namespace {

// Depth first over the roots, in hierarchy order.
Camera* FindCamera(const GameObject* o, bool wantMainTag) {
    // An inactive or dying object hides its whole subtree, so cameras below it are not looked at.
    if (!o->activeInHierarchy() || o->IsDestroyPending())
        return nullptr;
    if (!wantMainTag || o->CompareTag("MainCamera"))
        for (auto* c : o->GetComponents<Camera>())
            if (c->enabled())
                return c;
    for (auto* ch : o->children())
        if (auto* c = FindCamera(ch, wantMainTag))
            return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    if (!World::HasCurrent())
        return nullptr;
    return main(World::Current());
}

Camera* Camera::main(const World& world) {
    // The tagged search covers all roots before the untagged one starts, so a tagged camera in the
    // last root beats an untagged one in the first.
    for (auto* r : world.roots())
        if (auto* c = FindCamera(r, true))
            return c;
    for (auto* r : world.roots())
        if (auto* c = FindCamera(r, false))
            return c;
    return nullptr;
}

float Camera::pixelWidth() const {
    // At least one pixel, so that aspect and the viewport conversions never divide by zero.
    return static_cast<float>(std::max(1, world().screen().width));
}

float Camera::pixelHeight() const {
    return static_cast<float>(std::max(1, world().screen().height));
}

float Camera::aspect() const {
    return pixelWidth() / pixelHeight();
}

float Camera::PixelsPerUnit() const {
    // A zero or negative size would make the scale infinite or mirrored, so a tiny positive one
    // stands in.
    const float size = orthographicSize > 0 ? orthographicSize : 1e-4f;
    return pixelHeight() / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    const Vec3 eye = gameObject()->position();
    const float ppu = PixelsPerUnit();
    // With orthographicSize 5 on a screen 1000 pixels high, the scale is 100, and a point 2 units
    // right of the camera lands 200 pixels right of the middle.
    return {(p.x - eye.x) * ppu + pixelWidth() / 2, (p.y - eye.y) * ppu + pixelHeight() / 2,
            p.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const Vec3 eye = gameObject()->position();
    const float ppu = PixelsPerUnit();
    return {(s.x - pixelWidth() / 2) / ppu + eye.x, (s.y - pixelHeight() / 2) / ppu + eye.y,
            eye.z + s.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
    return ScreenToViewportPoint(WorldToScreenPoint(p));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}

Vec2 Camera::WorldSize() const {
    return {2 * orthographicSize * aspect(), 2 * orthographicSize};
}

}  // namespace platform
