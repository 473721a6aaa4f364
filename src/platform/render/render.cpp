#include "platform/render/render.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

namespace {

struct Entry {
    const SpriteRenderer* renderer;
    Vec3 position;
    std::uint64_t objectId;
    std::size_t found;  // walk order, for several renderers on one object
};

void Gather(const GameObject* o, std::vector<Entry>& out) {
    if (!o->activeSelf() || o->IsDestroyPending())
        return;
    for (auto* r : o->GetComponents<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite || r->color.a <= 0)
            continue;
        out.push_back({r, o->position(), o->id(), out.size()});
    }
    for (auto* ch : o->children())
        Gather(ch, out);
}

}  // namespace

void CollectWorldSprites(World& world, DrawList& out) {
    const Camera* cam = Camera::main(world);
    if (!cam)
        return;
    out.clearColor = cam->backgroundColor;

    std::vector<Entry> entries;
    for (auto* r : world.roots())
        Gather(r, entries);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.position.z != b.position.z)
            return a.position.z > b.position.z;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.objectId != b.objectId)
            return a.objectId < b.objectId;
        return a.found < b.found;
    });

    const float ppu = cam->PixelsPerUnit();
    const float w = cam->pixelWidth(), h = cam->pixelHeight();
    for (const Entry& e : entries) {
        const GameObject* o = e.renderer->gameObject();
        const Vec3 scale = o->lossyScale();
        const Vec2 local = e.renderer->DrawSize();
        const Vec2 size{std::abs(local.x * scale.x) * ppu, std::abs(local.y * scale.y) * ppu};
        if (size.x <= 0 || size.y <= 0)
            continue;
        const Vec3 s = cam->WorldToScreenPoint(e.position);
        // Off-screen quads cost the backend a rasterisation each; skip them.
        const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
        if (s.x + reach < 0 || s.x - reach > w || s.y + reach < 0 || s.y - reach > h)
            continue;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.center = s.xy();
        cmd.size = size;
        cmd.rotation = o->rotation();
        cmd.color = e.renderer->color;
        cmd.sprite = e.renderer->sprite;
        cmd.flipX = e.renderer->flipX != (scale.x < 0);
        cmd.flipY = e.renderer->flipY != (scale.y < 0);
        out.commands.push_back(std::move(cmd));
    }
}

}  // namespace platform
