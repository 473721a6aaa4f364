#pragma once
// Point queries and trigger contacts over the colliders of one world.
//
//   if (auto hit = Physics2D::RaycastPoint(world, worldPoint); hit && hit.tag != "Overlay") ...
//
// Contacts: after the components' LateUpdate each frame, every pair of colliders (on different
// objects, at least one a trigger) that starts to overlap calls OnTriggerEnter2D on the enabled
// TriggerListener components of both objects, once; when the pair stops overlapping (or one of
// them is disabled or deactivated) OnTriggerExit2D follows, so a new overlap enters again.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/physics2d/collider2d.h"

namespace platform {

class World;

// Implemented by components that want to hear about their object's trigger contacts.
class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::string tag;
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
// The collider under a world point nearest the viewer (smallest z of its object; on equal z
// the latest created object, then the latest collider). None when nothing is there.
RaycastHit2D RaycastPoint(World& world, Vec2 worldPoint, bool hitTriggers = true);
// Every collider under the point, nearest first.
std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 worldPoint, bool hitTriggers = true);
}  // namespace Physics2D

class Physics2DSystem : public WorldSystem {
  public:
    // The world's physics, made on first use.
    static Physics2DSystem& Of(World& world);

    void OnPhase(FramePhase phase) override;

    // Enabled colliders on active objects, in creation order.
    std::vector<Collider2D*> Colliders() const;
    std::size_t contactCount() const { return contacts_.size(); }

  private:
    friend class Collider2D;
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void UpdateContacts();

    std::vector<Ref<Collider2D>> colliders_;
    struct Contact {
        Ref<Collider2D> a, b;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Contact> contacts_;
};

}  // namespace platform
