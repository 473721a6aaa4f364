/*
 * Keeps screen canvases fitted to the window and turns their object trees into draw commands. A
 * canvas registers itself in Awake, and LayoutCanvases later runs through that registry, placing
 * the screen canvases and laying out again those whose tree or rectangles changed. CollectCanvases
 * sorts the same canvases bottom first and walks each tree with DrawTree, which hands opacity,
 * clip and transform down by value. Layout should come before collecting in a frame, since drawing
 * takes the rectangles as the last layout left them.
 */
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

// With no clip so far the new rectangle becomes the clip; otherwise only the shared part stays, so
// a nested mask can narrow the area but not widen it.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    return a ? Intersection(*a, b) : b;
}

const Canvas* FirstEnabledCanvas(const GameObject* o) {
    return o->FindComponent<Canvas>([](const Canvas& c) { return c.enabled(); });
}

// Sibling indices from the root down: ordering by them is ordering depth first.
std::vector<int> HierarchyPath(const GameObject* o) {
    // A parent's path is a prefix of its child's, and a shorter prefix compares as smaller, so a
    // parent sorts before its descendants.
    std::vector<int> path;
    for (; o; o = o->parent())
        path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// The context comes by value, so changes to opacity and clip end with this subtree and don't leak
// to siblings. The order is fixed: own graphics, then children, then overlays.
void DrawTree(detail::CastTable& table, const GameObject* o, CanvasDrawContext ctx) {
    // A copy: a graphic may add its missing rectangle while it draws.
    const auto comps = o->GetComponents<Component>();
    // Opacity is gathered before anything draws, so a group also fades graphics listed before it
    // on the same object. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    for (auto* c : comps)
        if (auto* g = CastComponent<CanvasGroup>(table, c); g && g->enabled())
            ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Masks change only this copy. The object's own graphics and overlays keep the clip from
    // above, while its children get the narrowed one.
    CanvasDrawContext inner = ctx;
    for (auto* c : comps) {
        if (!c->enabled())
            continue;
        if (auto* g = CastComponent<Graphic>(table, c))
            g->Draw(ctx);
        else if (CastComponent<RectMask>(table, c))
            inner.clip = Intersect(inner.clip, ScreenBounds(ctx));
    }
    // An empty clip would hide the whole subtree, so the descent is skipped; overlays of this
    // object still draw.
    if (!inner.clip || (inner.clip->width > 0 && inner.clip->height > 0))
        for (auto* ch : o->children()) {
            if (!ch->activeSelf() || ch->IsDestroyPending())
                continue;
            const auto* rt = ch->GetComponent<RectTransform>();
            if (rt)
                rt->Follow(inner.rect);
            DrawTree(table, ch, Descend(inner, ch, rt));
        }
    for (auto* c : comps)
        if (auto* overlay = CastComponent<CanvasOverlay>(table, c); overlay && c->enabled())
            overlay->DrawOverChildren(ctx);
}

}  // namespace

// A disabled group has no say, and one enabled group that refuses is enough: a group further down
// can't turn interaction back on. A null object gives true.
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

// Climbs to the very top and keeps the last canvas met, so of three nested canvases the outermost
// is returned.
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
    // Nested canvases ask the root, so one tree shares one scale whatever their own reference
    // resolutions say.
    if (root != this)
        return root->scaleFactor();
    const ScreenInfo& s = world().screen();
    // A window reported with zero size counts as one pixel, which keeps the logarithms finite and
    // the factor above zero for the divisions by it.
    const float w = static_cast<float>(std::max(1, s.width));
    const float h = static_cast<float>(std::max(1, s.height));
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes the ratios average geometrically. A 2160 x 1920 window against
    // 1080 x 1920 has ratios 2 and 1: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(Lerp(std::log2(w / rw), std::log2(h / rh), match));
}

// A 2160 x 3840 window at the default reference has a factor of 2 and so a size of 1080 x 1920
// units.
Vec2 Canvas::size() const {
    const ScreenInfo& s = world().screen();
    const float f = scaleFactor();
    return {std::max(1, s.width) / f, std::max(1, s.height) / f};
}

RectTransform* Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

// The origin is the window's centre for a nested canvas too, not the centre of its own rectangle.
// At factor 2, a point 200 pixels right of the centre becomes x = 100.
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
    // The tree is marked only when the canvas becomes a root or stops being one, because Place
    // runs again for each layout and each walk.
    if (rt->canvasDriven_ != root) {
        rt->canvasDriven_ = root;
        world().MarkTreeChanged();  // the rectangle's size now comes from elsewhere
    }
    // A nested canvas gets its position and scale from the tree around it.
    if (!root)
        return;
    const ScreenInfo& s = world().screen();
    const float f = scaleFactor();
    GameObject* o = gameObject();
    const Vec3 centre{s.width / 2.0f, s.height / 2.0f, 0};
    // Under a parent, position and rotation are set in world space and the parent's scale is
    // divided out: with f = 1.5 and a parent scale of 2 the local scale is 0.75. A parent axis of
    // zero scale takes f as it is, avoiding a division by zero.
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
    // Place goes first because it settles whether the canvas drives the rectangle that LayoutTree
    // then measures.
    Place();
    LayoutTree();
}

void Canvas::LayoutTree() {
    RectTransform* rt = rectTransform();
    laidOutParent_ = rt->ParentRect();
    laidOutRect_ = rt->RectIn(laidOutParent_);
    rt->LayoutSubtree(laidOutParent_);
    // The version is read after the layout, so a rectangle added during it doesn't count as a
    // change at the next check.
    laidOutTree_ = world().treeVersion();
    laidOut_ = true;
}

bool Canvas::LaidOut() const {
    // The version comparison is cheap and comes first. The rectangles are compared as well because
    // a resized window can change them while the object tree stays the same.
    if (!laidOut_ || laidOutTree_ != world().treeVersion())
        return false;
    const RectTransform* rt = rectTransform();
    const Rect parent = rt->ParentRect();
    return parent == laidOutParent_ && rt->RectIn(parent) == laidOutRect_;
}

// Registration is tied to Awake rather than OnEnable, so a disabled canvas stays listed and
// IsScreenCanvas decides anew at each pass.
void Canvas::Awake() {
    CanvasRegistry::Of(world()).Add(this);
    Place();
}
void Canvas::OnEnable() {
    Layout();
}
void Canvas::OnDestroy() {
    // No new system while the world shuts down: only leave one that exists.
    if (auto* registry = world().GetSystem<CanvasRegistry>())
        registry->Remove(this);
}

CanvasRegistry& CanvasRegistry::Of(World& world) {
    if (auto* r = world.GetSystem<CanvasRegistry>())
        return *r;
    return *world.AddSystem<CanvasRegistry>();
}

// Adding a canvas twice keeps its first place in the list.
void CanvasRegistry::Add(Canvas* c) {
    for (auto& r : canvases_)
        if (r.get() == c)
            return;
    canvases_.emplace_back(c);
}

void CanvasRegistry::Remove(Canvas* c) {
    // References that have gone empty are swept out along with the canvas itself.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

bool IsScreenCanvas(const Canvas* canvas) {
    const GameObject* o = canvas->gameObject();
    // Of several canvases on one object only the first enabled one can pass; disabling it lets the
    // next take over.
    if (FirstEnabledCanvas(o) != canvas)
        return false;
    for (const GameObject* a = o; a; a = a->parent()) {
        if (!a->activeSelf() || a->IsDestroyPending())
            return false;
        if (a != o && FirstEnabledCanvas(a))
            return false;  // part of that canvas's tree
    }
    return true;
}

std::vector<Canvas*> ScreenCanvases(const World& world) {
    std::vector<Canvas*> out;
    auto* registry = world.GetSystem<CanvasRegistry>();
    if (!registry)
        return out;
    // Paths are built once per canvas, not again for each comparison of the sort.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (auto& ref : registry->canvases())
        if (Canvas* c = ref.get(); c && IsScreenCanvas(c))
            found.emplace_back(HierarchyPath(c->gameObject()), c);
    // Hierarchy order first, so equal sorting orders draw as the tree lists them.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [path, c] : found)
        out.push_back(c);
    // Stability keeps the hierarchy order among ties: A, B, C with orders 1, 0, 1 come out as B,
    // A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void LayoutCanvases(World& world) {
    auto* registry = world.GetSystem<CanvasRegistry>();
    if (!registry)
        return;
    // By index: laying out adds no canvas, but a missing rectangle may be added on the way.
    const auto& canvases = registry->canvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i].get();
        if (!c)
            continue;
        // A canvas that has just become a screen canvas is laid out even if LaidOut would hold, as
        // this pass skipped it until now.
        const bool was = c->screenCanvas_;
        c->screenCanvas_ = IsScreenCanvas(c);
        if (!c->screenCanvas_)
            continue;
        // Place runs at each pass and before the check, because it may mark the tree as changed.
        // The costly LayoutTree follows only when needed.
        c->Place();
        if (!was || !c->LaidOut())
            c->LayoutTree();
    }
}

void CollectCanvases(World& world, DrawList& out) {
    const ScreenInfo& s = world.screen();
    auto& table = detail::CastTable::ThisThread();
    for (auto* c : ScreenCanvases(world)) {
        CanvasDrawContext ctx = CanvasRootContext(*c);
        // CanvasRootContext leaves the output list and the screen rectangle to its caller. Both
        // must be set before DrawTree, as emitting a command culls against one and appends to the
        // other. Existing commands in the list are kept.
        ctx.out = &out;
        ctx.screen = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        DrawTree(table, c->gameObject(), ctx);
    }
}

}  // namespace platform
