#pragma once
// A screen canvas: the root of one user-interface tree, drawn over the world sprites.
//
// The canvas object covers the window: it sits at the screen's centre, scaled so one canvas unit
// is scaleFactor() pixels. The scale fits the reference resolution (1080 x 1920) to the window,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend between them (measured
// in powers of two, so 0.5 treats a window twice as wide as tall the same as one twice as tall).
// A canvas inside another canvas's tree is an ordinary part of it.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/render/draw_list.h"

namespace platform {

class RectTransform;
class World;

class Canvas : public Component {
  public:
    // Canvases draw in ascending sortingOrder, equal ones in hierarchy order.
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units (the window's size divided by scaleFactor).
    Vec2 size() const;
    RectTransform* rectTransform() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // The screen canvas whose tree holds this one (itself when it is one).
    const Canvas* rootCanvas() const;

    // Between screen pixels and canvas units with the origin at the canvas's centre.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;

    // Puts a screen canvas's object over the window.
    void Place();
    // Place, then lay out every rectangle of the tree.
    void Layout();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend void LayoutCanvases(World& world);
    // Layout without Place.
    void LayoutTree();
    // Whether the tree stands as the last Layout left it: the same object tree, the same
    // rectangle for the canvas and its parent. Setters of rectangles lay out their own subtree
    // at once, so nothing else can have moved what the canvas lays out.
    bool LaidOut() const;

    bool screenCanvas_ = false;  // a screen canvas at the last frame's layout
    bool laidOut_ = false;
    std::uint64_t laidOutTree_ = 0;  // the world's treeVersion then
    Rect laidOutParent_, laidOutRect_;
};

// The world's canvases from their Awake to their OnDestroy, so a frame finds its screen
// canvases without a walk over every object.
class CanvasRegistry : public WorldSystem {
  public:
    // The world's registry, made on first use.
    static CanvasRegistry& Of(World& world);
    // In the order they woke; inactive and nested ones included.
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  private:
    friend class Canvas;
    void Add(Canvas* c);
    void Remove(Canvas* c);
    std::vector<Ref<Canvas>> canvases_;
};

// Whether the canvas is a screen canvas: enabled, the first enabled canvas of its object, on an
// active object that is not being destroyed, with no enabled canvas above it.
bool IsScreenCanvas(const Canvas* canvas);
// The screen canvases of the world, in drawing order (bottom first). Inactive ones are left out.
std::vector<Canvas*> ScreenCanvases(const World& world);
// Lays out the screen canvases whose tree may have changed since the last frame: a new screen
// canvas, a window of another size, a component added or a parent changed anywhere (the event
// system does this at the start of each frame).
void LayoutCanvases(World& world);
// Appends every canvas's draw commands, bottom canvas first, in sibling order within each.
void CollectCanvases(World& world, DrawList& out);

}  // namespace platform
