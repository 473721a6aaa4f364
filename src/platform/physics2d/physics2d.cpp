/*
 * Answers point queries and reports trigger contacts for the colliders registered with a world.
 * Colliders join and leave the system as they are enabled and disabled, and the list stays sorted
 * by creation sequence. Queries filter that list and sort the hits by nearness. Once a frame, in
 * the LateUpdate phase, the system tests pairs of shapes, compares the overlaps with those of the
 * frame before, and tells listeners on both objects what ended and what began.
 */
#include "platform/physics2d/physics2d.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

namespace {

// Registration alone isn't enough: an object waiting for its deferred destroy still exists, but
// must no longer be hit or touched.
bool Usable(const Collider2D* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject()->IsDestroyPending();
}

// Nearer the viewer first: smaller z, then the later object, then the later collider.
bool NearerFirst(const Collider2D* a, const Collider2D* b) {
    // For example, z -1 comes before z 0; at equal z, object 7 comes before object 4, and two
    // colliders on one object fall back to their sequence.
    const float za = a->Depth(), zb = b->Depth();
    if (za != zb)
        return za < zb;
    if (a->gameObject()->id() != b->gameObject()->id())
        return a->gameObject()->id() > b->gameObject()->id();
    return a->sequence() > b->sequence();
}

template <class Fn>
void Notify(Collider2D* self, Collider2D* other, Fn fn) {
    GameObject* o = self->gameObject();
    // Destroys are deferred, so every listener found here outlives the calls.
    auto& table = detail::CastTable::ThisThread();
    // The active check is made right before each call, so a listener switched off by an earlier
    // one in this loop is skipped.
    for (auto* c : o->GetComponents<Component>())
        if (auto* listener = CastComponent<TriggerListener>(table, c);
            listener && c->isActiveAndEnabled())
            fn(*listener, other);
}

}  // namespace

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 worldPoint, bool hitTriggers) {
    std::vector<Collider2D*> out;
    // Looked up with GetSystem and not Of, so a query never adds a system; without one the result
    // is empty.
    auto* physics = world.GetSystem<Physics2DSystem>();
    if (!physics)
        return out;
    for (auto* c : physics->Colliders())
        if ((hitTriggers || !c->isTrigger) && c->OverlapPoint(worldPoint))
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), NearerFirst);
    return out;
}

RaycastHit2D RaycastPoint(World& world, Vec2 worldPoint, bool hitTriggers) {
    RaycastHit2D hit;
    auto all = OverlapPointAll(world, worldPoint, hitTriggers);
    if (all.empty())
        return hit;
    // The sort put the nearest collider first, so the front one is the hit.
    hit.collider = all.front();
    hit.gameObject = hit.collider->gameObject();
    hit.tag = hit.gameObject->tag();
    hit.point = worldPoint;
    return hit;
}

}  // namespace Physics2D

Physics2DSystem& Physics2DSystem::Of(World& world) {
    if (auto* s = world.GetSystem<Physics2DSystem>())
        return *s;
    return *world.AddSystem<Physics2DSystem>();
}

void Physics2DSystem::OnPhase(FramePhase phase) {
    // By this phase the components' LateUpdate has run, so contacts see where it left the objects.
    if (phase == FramePhase::LateUpdate)
        UpdateContacts();
}

std::vector<Collider2D*> Physics2DSystem::Colliders() const {
    std::vector<Collider2D*> out;
    out.reserve(colliders_.size());
    for (auto& ref : colliders_)
        if (Usable(ref.get()))
            out.push_back(ref.get());
    return out;
}

void Physics2DSystem::Register(Collider2D* c) {
    // Dropping `c` first keeps a repeated call from listing it twice. Dropping dead references
    // matters too, because the search below dereferences each entry it visits.
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.get() == c; });
    // Sorted insertion restores creation order after a re-enable: with 1, 2 and 5 listed, collider
    // 3 goes between 2 and 5.
    auto at = std::lower_bound(
        colliders_.begin(), colliders_.end(), c->sequence(),
        [](const Ref<Collider2D>& r, std::uint64_t seq) { return r->sequence() < seq; });
    colliders_.insert(at, Ref<Collider2D>(c));
}

void Physics2DSystem::Unregister(Collider2D* c) {
    std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r || r.get() == c; });
}

void Physics2DSystem::UpdateContacts() {
    // Contacts need a trigger; with none, and no contact left to end, every frame is the same.
    if (contacts_.empty() && std::none_of(colliders_.begin(), colliders_.end(), [](const auto& r) {
            const Collider2D* c = r.get();
            return c && c->isTrigger;
        }))
        return;
    // Shapes are computed once per collider and share its index, so the pair loop doesn't rebuild
    // them for each test.
    const auto colliders = Colliders();
    std::vector<Shape2D> shapes;
    shapes.reserve(colliders.size());
    for (auto* c : colliders)
        shapes.push_back(c->WorldShape());

    std::map<std::pair<std::uint64_t, std::uint64_t>, Contact> now;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (!a->isTrigger && !b->isTrigger)
                continue;
            if (a->gameObject() == b->gameObject() || !Overlaps(shapes[i], shapes[j]))
                continue;
            // The list is in sequence order, so a key always has the smaller sequence first, and a
            // pair gets the same key every frame: colliders 2 and 5 are always (2, 5).
            now.emplace(std::make_pair(a->sequence(), b->sequence()),
                        Contact{Ref<Collider2D>(a), Ref<Collider2D>(b)});
        }

    std::vector<Contact> exits, enters;
    // A pair also ends when one side was disabled or is pending destruction, since Colliders()
    // then leaves it out.
    for (auto& [key, contact] : contacts_)
        if (!now.count(key))
            exits.push_back(contact);
    for (auto& [key, contact] : now)
        if (!contacts_.count(key))
            enters.push_back(contact);
    // The new state is stored before any listener runs; the loops below walk separate copies.
    contacts_ = std::move(now);

    // Listeners may disable or destroy colliders: each call checks both sides still exist.
    for (auto& c : exits) {
        // If either collider is already gone, neither side hears of the exit.
        if (c.a && c.b)
            Notify(c.a.get(), c.b.get(),
                   [](TriggerListener& l, Collider2D* o) { l.OnTriggerExit2D(o); });
        if (c.a && c.b)
            Notify(c.b.get(), c.a.get(),
                   [](TriggerListener& l, Collider2D* o) { l.OnTriggerExit2D(o); });
    }
    for (auto& c : enters) {
        if (c.a && c.b)
            Notify(c.a.get(), c.b.get(),
                   [](TriggerListener& l, Collider2D* o) { l.OnTriggerEnter2D(o); });
        if (c.a && c.b)
            Notify(c.b.get(), c.a.get(),
                   [](TriggerListener& l, Collider2D* o) { l.OnTriggerEnter2D(o); });
    }
}

}  // namespace platform
