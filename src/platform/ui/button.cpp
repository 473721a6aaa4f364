#include "platform/ui/button.h"

#include <vector>

#include "platform/core/world.h"

namespace platform {

void Button::SetHandler(std::string name, std::function<void()> handler) {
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

template <class Pred>
Button* FindButton(World& world, const Pred& pred) {
    std::vector<Button*> all;
    for (auto* r : world.roots())
        r->GetComponentsInChildren<Button>(all);
    for (auto* b : all)
        if (!b->gameObject()->IsDestroyPending() && pred(b))
            return b;
    return nullptr;
}

}  // namespace

std::vector<Button*> FindPressableButtons(World& world, std::string_view name,
                                          std::optional<int> arg) {
    std::vector<Button*> all, out;
    for (auto* r : world.roots())
        r->GetComponentsInChildren<Button>(all);
    for (auto* b : all)
        if (!b->gameObject()->IsDestroyPending() && b->handlerName == name &&
            (!arg || b->handlerArg == arg) && b->IsInteractable())
            out.push_back(b);
    return out;
}

Button* FindButtonByName(World& world, std::string_view name) {
    return FindButton(world,
                      [&](Button* b) { return b->isActiveAndEnabled() && b->handlerName == name; });
}

bool PressButtonByName(World& world, std::string_view name) {
    Button* b =
        FindButton(world, [&](Button* x) { return x->handlerName == name && x->IsInteractable(); });
    return b && b->Press();
}

bool PressButtonByName(World& world, std::string_view name, int arg) {
    Button* b = FindButton(world, [&](Button* x) {
        return x->handlerName == name && x->handlerArg == arg && x->IsInteractable();
    });
    return b && b->Press();
}

}  // namespace platform
