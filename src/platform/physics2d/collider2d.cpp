#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics2d/physics2d.h"

namespace platform {

namespace {
// Worlds may run on several threads (the bot).
std::atomic<std::uint64_t> g_nextSequence{1};
}  // namespace

Collider2D::Collider2D() : sequence_(g_nextSequence++) {}

float Collider2D::Depth() const {
    return gameObject()->position().z;
}

void Collider2D::OnEnable() {
    Physics2DSystem::Of(world()).Register(this);
}

void Collider2D::OnDisable() {
    // No new system while the world shuts down: only leave one that exists.
    if (auto* physics = world().GetSystem<Physics2DSystem>())
        physics->Unregister(this);
}

Vec2 Collider2D::WorldCenter() const {
    return gameObject()->TransformPoint(Vec3(offset.x, offset.y, 0)).xy();
}

Shape2D BoxCollider2D::WorldShape() const {
    const Vec3 s = gameObject()->lossyScale();
    return Shape2D::Box(WorldCenter(), {size.x * s.x / 2, size.y * s.y / 2},
                        gameObject()->rotation());
}

Shape2D CircleCollider2D::WorldShape() const {
    const Vec3 s = gameObject()->lossyScale();
    return Shape2D::Circle(WorldCenter(), radius * std::max(std::abs(s.x), std::abs(s.y)));
}

}  // namespace platform
