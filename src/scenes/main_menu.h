#pragma once
// The map scene "MainMenu": the backdrop that follows the player's progress, the scrolling map
// of 160 level buttons along a candy road with the avatar, the coin counter and the play
// button, the start screen of a chosen level, the coin store and the loading cover.
//
// The map's panels (settings, rate panel, side panel) and rewards (candy wheel, star chest)
// are built by their own builders, called from AttachMenuPanels (main_menu.cpp) with the
// places the map keeps for them.

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace bonbrio {
class UIMainMenu;
}

namespace bonbrio::scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr int kMapLevels = 160;

// What the map scene offers the builders of its panels and rewards.
struct MainMenuScene {
    platform::World* world;
    platform::GameObject* canvas;
    UIMainMenu* ui;  // set its panels, sidePanel, inviteCoinScreen, candyWheelScreen,
                     // chestOpenScreen and chestCloseScreen; the back key and the scene start
                     // use them
    // Empty places on the map's HUD, each the size of a round button, anchored where the
    // button belongs: top right the settings and the side panel, the left edge the candy
    // wheel, the right edge the star chest.
    platform::GameObject* settingsButtonSlot;
    platform::GameObject* sidePanelButtonSlot;
    platform::GameObject* candyWheelButtonSlot;
    platform::GameObject* starChestButtonSlot;
    // A layer over the map and its HUD, under the start screen, the coin store and the loading
    // cover: the panels' screens go here.
    platform::GameObject* panels;
    // A place on the start screen's panel just under its booster slots: the map's lessons dim
    // the start screen there and leave the slots lit.
    platform::GameObject* startScreenLessonPlace = nullptr;
};

void BuildMainMenu(platform::World& world);

// Called by BuildMainMenu once the map, its HUD and the panel layer stand.
void AttachMenuPanels(MainMenuScene& scene);

}  // namespace bonbrio::scenes
