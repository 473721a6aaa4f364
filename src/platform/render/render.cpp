/*
 * Turns the sprites of a world into draw commands in three steps. Gather walks the hierarchy,
 * dropping hidden branches and narrowing the clip on the way down; the entries are then sorted
 * from far to near; last, each is converted to pixels with the main camera, culled against the
 * screen and its clip, and appended. Entries hold plain pointers into the world, so they are good
 * only within the one call.
 */
#include "platform/render/render.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

namespace {

struct Entry {
    const SpriteRenderer* renderer;
    Vec3 position;
    std::uint64_t objectId;
    std::size_t found;         // walk order, for several renderers on one object
    std::optional<Rect> clip;  // world units
};

// The clip is passed by value, so what an object adds narrows its own subtree and leaves its
// siblings alone. Checking activeSelf is enough because the walk starts at the roots and stops at
// an inactive parent.
void Gather(const GameObject* o, std::optional<Rect> clip, std::vector<Entry>& out) {
    if (!o->activeSelf() || o->IsDestroyPending())
        return;
    for (auto* c : o->GetComponents<SpriteClip>())
        if (c->enabled())
            clip = clip ? Intersection(*clip, c->area) : c->area;
    // Nested clips that do not meet leave an empty area, so nothing in this branch can show.
    if (clip && (clip->width <= 0 || clip->height <= 0))
        return;
    for (auto* r : o->GetComponents<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite || r->color.a <= 0)
            continue;
        // The length of the list before the push serves as the walk index, unique for each entry.
        out.push_back({r, o->position(), o->id(), out.size(), clip});
    }
    for (auto* ch : o->children())
        Gather(ch, clip, out);
}

// Both corners use z 0, since depth does not affect x and y in an orthographic view.
Rect ScreenRect(const Camera& cam, const Rect& world) {
    const Vec3 a = cam.WorldToScreenPoint({world.x, world.y, 0});
    const Vec3 b = cam.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void CollectWorldSprites(World& world, DrawList& out) {
    const Camera* cam = Camera::main(world);
    // Without a camera the list stays as it was, clear colour included.
    if (!cam)
        return;
    out.clearColor = cam->backgroundColor;

    std::vector<Entry> entries;
    for (auto* r : world.roots())
        Gather(r, std::nullopt, entries);
    // The keys after z settle ties down to the walk index. No two entries compare equal, so the
    // order is the same each frame although std::sort is not stable.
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
        // A negative scale mirrors the picture; its sign is dropped here and goes into the flip
        // flags below.
        const Vec2 size{std::abs(local.x * scale.x) * ppu, std::abs(local.y * scale.y) * ppu};
        if (size.x <= 0 || size.y <= 0)
            continue;
        // The quad's rotation is covered by testing a circle around its centre with half the
        // diagonal as radius: a 300 by 400 pixel quad reaches 250 pixels at any angle.
        const Vec3 s = cam->WorldToScreenPoint(e.position);
        // Off-screen quads cost the backend a rasterisation each; skip them.
        const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
        if (s.x + reach < 0 || s.x - reach > w || s.y + reach < 0 || s.y - reach > h)
            continue;
        std::optional<Rect> clip;
        if (e.clip) {
            clip = ScreenRect(*cam, *e.clip);
            // Tests the square around that circle, so a quad near a clip's edge may be kept though
            // nothing of it shows; the clip in the command still cuts it.
            if (!Overlaps(*clip, {s.x - reach, s.y - reach, 2 * reach, 2 * reach}))
                continue;
        }
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.center = s.xy();
        cmd.size = size;
        cmd.rotation = o->rotation();
        cmd.color = e.renderer->color;
        cmd.sprite = e.renderer->sprite;
        // Two mirrorings cancel out: flipX on an object with negative x scale draws unflipped.
        cmd.flipX = e.renderer->flipX != (scale.x < 0);
        cmd.flipY = e.renderer->flipY != (scale.y < 0);
        cmd.clip = clip;
        out.commands.push_back(std::move(cmd));
    }
}

}  // namespace platform
