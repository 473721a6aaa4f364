/*
 * Works out a widget's tint from its own switch and press flags, the object's active state and the
 * canvas groups above it. Pointer calls and the setter change the flags and repaint at once. The
 * header's LateUpdate repaints too, which picks up changes made elsewhere, such as a group being
 * turned off.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Otherwise a widget switched off mid-press would come back in its pressed colour.
    if (!on)
        pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && !gameObject()->IsDestroyPending() &&
           GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = graphic())
        g->SetTint(normalColor);
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
    Graphic* g = graphic();
    if (!g)
        return;
    if (!IsInteractable())
        g->SetTint(isActiveAndEnabled() ? disabledColor : normalColor);
    else
        g->SetTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace platform
