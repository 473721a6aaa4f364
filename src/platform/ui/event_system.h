#pragma once
// Routes the pointer to the user-interface: at the start of each frame (FramePhase::Input) it
// lays out the canvases, finds the top-most hit-test graphic under the pointer, and sends
// presses, clicks and drags to the widgets above it (see PointerHandler); it hands typed text
// to the focused input field. Add one per world: world.AddSystem<EventSystem>(world).

#include <string_view>
#include <vector>

#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class Component;
class Graphic;
class InputField;
class World;

class EventSystem : public WorldSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    // Pixels the pointer must move before a press turns into a drag (at 96 dpi; scaled by the
    // screen's dpi).
    float dragThreshold = 10;

    void OnPhase(FramePhase phase) override;

    InputField* focusedField() const { return focused_.get(); }
    void SetFocusedField(InputField* field);
    // The backend shows a text-entry keyboard while this holds.
    bool WantsTextInput() const;
    // The widget currently pressed or dragged, if any.
    Component* pressedHandler() const { return press_.get(); }
    bool isDragging() const { return dragging_; }

  private:
    void PointerDown(Vec2 p);
    void PointerHeld(Vec2 p);
    void PointerUp(Vec2 p);
    PointerEventData Event(Vec2 p);

    World& world_;
    Ref<Component> press_;  // gets up and click
    Ref<Component> drag_;   // may get the drag
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool pointerDown_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Ref<InputField> focused_;
};

// Hit-test graphics under a screen point, top-most first: enabled graphics with raycastTarget
// on active objects, inside every mask above them, not under a canvas group that lets hit tests
// through, in canvas order and sibling order.
std::vector<Graphic*> RaycastAll(World& world, Vec2 screen);
Graphic* RaycastTop(World& world, Vec2 screen);
// Whether any user-interface element is under the screen point (the board ignores such taps).
bool IsPointerOverUI(World& world, Vec2 screen);
// The same at the pointer's current position.
bool IsPointerOverUI(World& world);

// The nearest component at or above `object` that handles presses (drags), enabled and active.
Component* FindPressHandler(GameObject* object);
Component* FindDragHandler(GameObject* object);
Component* FindScrollHandler(GameObject* object);

}  // namespace platform
