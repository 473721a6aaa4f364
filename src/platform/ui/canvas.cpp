#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    return a ? Intersection(*a, b) : b;
}

void FindCanvases(GameObject* o, std::vector<Canvas*>& out) {
    if (!o->activeSelf() || o->IsDestroyPending())
        return;
    for (auto* c : o->GetComponents<Canvas>())
        if (c->enabled()) {
            out.push_back(c);
            return;  // canvases below are part of this one
        }
    for (auto* ch : o->children())
        FindCanvases(ch, out);
}

void DrawTree(const GameObject* o, CanvasDrawContext ctx) {
    const auto comps = o->GetComponents<Component>();
    for (auto* c : comps)
        if (auto* g = dynamic_cast<const CanvasGroup*>(c); g && g->enabled())
            ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    CanvasDrawContext inner = ctx;
    for (auto* c : comps) {
        if (!c->enabled())
            continue;
        if (auto* g = dynamic_cast<const Graphic*>(c))
            g->Draw(ctx);
        else if (dynamic_cast<const RectMask*>(c))
            inner.clip = Intersect(inner.clip, ScreenBounds(ctx));
    }
    if (!inner.clip || (inner.clip->width > 0 && inner.clip->height > 0))
        for (auto* ch : o->children()) {
            if (!ch->activeSelf() || ch->IsDestroyPending())
                continue;
            const auto* rt = ch->GetComponent<RectTransform>();
            if (rt)
                rt->Follow(inner.rect);
            DrawTree(ch, Descend(inner, ch, rt));
        }
    for (auto* c : comps)
        if (auto* overlay = dynamic_cast<const CanvasOverlay*>(c); overlay && c->enabled())
            overlay->DrawOverChildren(ctx);
}

}  // namespace

bool GroupsAllowInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable)
                return false;
    return true;
}

bool GroupsBlockRaycasts(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts)
                return false;
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* found = this;
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this)
        return root->scaleFactor();
    const ScreenInfo& s = world().screen();
    const float w = static_cast<float>(std::max(1, s.width));
    const float h = static_cast<float>(std::max(1, s.height));
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(Lerp(std::log2(w / rw), std::log2(h / rh), match));
}

Vec2 Canvas::size() const {
    const ScreenInfo& s = world().screen();
    const float f = scaleFactor();
    return {std::max(1, s.width) / f, std::max(1, s.height) / f};
}

RectTransform* Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const ScreenInfo& s = world().screen();
    return (screen - Vec2{s.width / 2.0f, s.height / 2.0f}) / scaleFactor();
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
    const ScreenInfo& s = world().screen();
    return canvas * scaleFactor() + Vec2{s.width / 2.0f, s.height / 2.0f};
}

void Canvas::Place() {
    RectTransform* rt = rectTransform();
    const bool root = isRootCanvas();
    rt->canvasDriven_ = root;
    if (!root)
        return;
    const ScreenInfo& s = world().screen();
    const float f = scaleFactor();
    GameObject* o = gameObject();
    const Vec3 centre{s.width / 2.0f, s.height / 2.0f, 0};
    if (GameObject* p = o->parent()) {
        const Vec3 ps = p->lossyScale();
        o->SetPosition(centre);
        o->SetRotation(0);
        o->SetLocalScale({ps.x != 0 ? f / ps.x : f, ps.y != 0 ? f / ps.y : f, 1});
    } else {
        o->SetLocalPosition(centre);
        o->SetLocalRotation(0);
        o->SetLocalScale({f, f, 1});
    }
}

void Canvas::Layout() {
    Place();
    rectTransform()->Layout();
}

void Canvas::Awake() {
    Place();
}
void Canvas::OnEnable() {
    Layout();
}

std::vector<Canvas*> ScreenCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (auto* r : world.roots())
        FindCanvases(r, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void LayoutCanvases(World& world) {
    for (auto* c : ScreenCanvases(world))
        c->Layout();
}

void CollectCanvases(World& world, DrawList& out) {
    const ScreenInfo& s = world.screen();
    for (auto* c : ScreenCanvases(world)) {
        CanvasDrawContext ctx = CanvasRootContext(*c);
        ctx.out = &out;
        ctx.screen = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        DrawTree(c->gameObject(), ctx);
    }
}

}  // namespace platform
