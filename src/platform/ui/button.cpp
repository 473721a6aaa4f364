/*
 * Binds named click handlers to buttons and lets code find and press them by that name. Pointer
 * clicks and presses by name both end in Press, so the same interactable check guards each. The
 * searches collect buttons from the world's roots downward and filter them.
 */
#include "platform/ui/button.h"

#include <vector>

#include "platform/core/world.h"

namespace platform {

void Button::SetHandler(std::string name, std::function<void()> handler) {
    // The name is stored even when the handler is empty; a press then succeeds without calling
    // anything.
    handlerName = std::move(name);
    onClick.RemoveAllListeners();
    if (handler)
        onClick.AddListener(std::move(handler));
}

bool Button::Press() {
    if (!IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

namespace {

// Skips objects already marked for destruction.
template <class Pred>
std::vector<Button*> ButtonsWhere(World& world, const Pred& pred) {
    std::vector<Button*> all, out;
    for (auto* r : world.roots())
        r->GetComponentsInChildren<Button>(all);
    for (auto* b : all)
        if (!b->gameObject()->IsDestroyPending() && pred(b))
            out.push_back(b);
    return out;
}

}  // namespace

std::vector<Button*> FindPressableButtons(World& world, std::string_view name,
                                          std::optional<int> arg) {
    return ButtonsWhere(world, [&](Button* b) {
        // When an argument is given, a button without one does not match.
        return b->handlerName == name && (!arg || b->handlerArg == arg) && b->IsInteractable();
    });
}

Button* FindButtonByName(World& world, std::string_view name) {
    const std::vector<Button*> found = ButtonsWhere(
        world, [&](Button* b) { return b->isActiveAndEnabled() && b->handlerName == name; });
    return found.empty() ? nullptr : found.front();
}

bool PressButtonByName(World& world, std::string_view name, std::optional<int> arg) {
    const std::vector<Button*> found = FindPressableButtons(world, name, arg);
    return !found.empty() && found.front()->Press();
}

}  // namespace platform
