#pragma once
// The game scene's menus and cards beside its closing screens: the settings button and its menu
// (music, sound, leave the level), the quit screen, the level intro card and the coin store.
// Each builder adds its objects to the canvas at the point it is called, so the call order is
// the drawing order.

namespace platform {
class GameObject;
}

namespace bonbrio {
class RequirementsController;
class UIGameScene;
}  // namespace bonbrio

namespace bonbrio::scenes {

// The round settings button in the top left corner, beside the score.
void BuildSettingsButton(platform::GameObject* canvas, UIGameScene* ui);
// The settings menu that the button opens, over the board; a tap beside it closes it.
void BuildSettingsMenu(platform::GameObject* canvas, UIGameScene* ui);
// "Quit level?": play on, or leave the level for the map.
void BuildQuitScreen(platform::GameObject* canvas, UIGameScene* ui);
// The card with the level's title and goals that passes across the board as the level starts;
// it takes no pointer.
void BuildIntroCard(platform::GameObject* canvas, RequirementsController* goals);
// The coin store, opened when coins run short.
void BuildGameStore(platform::GameObject* canvas, UIGameScene* ui);

}  // namespace bonbrio::scenes
