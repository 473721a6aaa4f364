#pragma once
// Base of the widgets that take input (buttons, sliders, input fields): whether they are
// interactable, and the tint their graphic shows for the normal, pressed and disabled states.

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class Graphic;

class Selectable : public Component, public PointerHandler {
  public:
    // The graphic tinted by the state; none means the object's own graphic.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, active, enabled, and no canvas group above turns it off.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    void LateUpdate() override { RefreshTint(); }

  protected:
    Graphic* graphic() const;
    void RefreshTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
