#pragma once
// The map's panels as scene content: the settings and side-panel buttons in the top right
// corner of the map's bar, the side panel with its friends and settings pages, and the screens
// (settings, support form, rate panel, the social account's three screens), all hidden but the
// buttons. The screens come last so they draw over the side panel; build the map first.

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace bonbrio {
class MenuPanels;
class UISidePanel;
}  // namespace bonbrio

namespace bonbrio::scenes {

struct MenuPanelsContent {
    MenuPanels* panels;  // on its own object "MenuPanels" under the canvas
    UISidePanel* sidePanel;
    platform::GameObject* settingsScreen;
    platform::GameObject* ratePanel;
    platform::GameObject* supportScreen;
    platform::GameObject* facebookScreen;
    platform::GameObject* facebookConnectedScreen;
    platform::GameObject* facebookConnectionFailedScreen;
    platform::Button* settingsButton;   // "ButtonSettings"
    platform::Button* sidePanelButton;  // "ButtonSidePanel": the side panel's friends page
};

// Adds everything to the scene's canvas object.
MenuPanelsContent BuildMenuPanels(platform::GameObject* canvas);

}  // namespace bonbrio::scenes
