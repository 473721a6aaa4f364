#pragma once
// The lessons' scene content: the dark overlay over the board (a world object whose collider
// keeps taps off every piece it covers), the overlay over the interface (dark bands around the
// board's window that take the pointer), the pointing hand, the bouncing arrow at the goals, the
// message box with its continue button, and the lesson driver with its references.

#include <string>

namespace platform {
class GameObject;
class Resources;
class World;
}  // namespace platform

namespace bonbrio {
class UIGameScene;
}

namespace bonbrio::scenes {

namespace templates {
inline const std::string kTutorialOverlaySprite = "TutorialOverlaySprite";
inline const std::string kTutorialOverlayUI = "TutorialOverlayUI";
inline const std::string kTutorialHand = "TutorialHand";
}  // namespace templates

void RegisterTutorialTemplates(platform::Resources& resources);

// The driver and its pieces. `girlRibbon` stays in front of the overlays; `goals` is the panel
// of goal icons that lesson 2 points at.
void BuildTutorials(platform::World& world, platform::GameObject* canvas,
                    platform::GameObject* girlRibbon, platform::GameObject* goals, UIGameScene* ui);

// Without lessons, a game scene plays every level as if it had none (tests of other rules).
void SetLessonsInGameScene(platform::World& world, bool on);
bool LessonsInGameScene(platform::World& world);

}  // namespace bonbrio::scenes
