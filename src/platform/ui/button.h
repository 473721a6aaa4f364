#pragma once
// A button: a click (pointer down and up over it, no drag between) calls onClick while it is
// interactable. handlerName names the handler it is bound to ("ButtonPlay"), and handlerArg the
// argument it passes when the handler takes one (a level button's level), so tests and the
// simulator can press it by that name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class World;

class Button : public Selectable {
  public:
    std::string handlerName;
    std::optional<int> handlerArg;
    UiEvent<> onClick;

    // Names the handler and makes it the only listener.
    void SetHandler(std::string name, std::function<void()> handler);
    // Clicks it as a tap would; false (nothing called) when it is not interactable.
    bool Press();

    void OnPointerClick(const PointerEventData& e) override;
};

// Presses the first active, interactable button (hierarchy order) whose handler has this name,
// and this argument when one is given.
bool PressButtonByName(World& world, std::string_view handlerName,
                       std::optional<int> arg = std::nullopt);
// The active, interactable buttons (hierarchy order) whose handler has this name, and this
// argument when one is given.
std::vector<Button*> FindPressableButtons(World& world, std::string_view handlerName,
                                          std::optional<int> arg = std::nullopt);
// The first active button with this handler name, interactable or not.
Button* FindButtonByName(World& world, std::string_view handlerName);

}  // namespace platform
