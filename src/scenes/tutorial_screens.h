#pragma once
// The lessons' scene content: the dark overlay over the board (a world object whose collider
// keeps taps off every piece it covers), the overlay over the interface (dark bands around the
// board's window that take the pointer), the pointing hand, the bouncing arrow at the goals, the
// message box with its continue button, and the lesson driver with its references. On the map:
// the map's lessons with their overlay (a dark layer over the start screen, under its booster
// slots), their message box, the arrows at the chest button and the start boosters, and the
// hand on the wheel's spin button.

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

struct MainMenuScene;
struct RewardScreens;

namespace templates {
inline const std::string kTutorialOverlaySprite = "TutorialOverlaySprite";
inline const std::string kTutorialOverlayUI = "TutorialOverlayUI";
inline const std::string kTutorialHand = "TutorialHand";
inline const std::string kTutorialOverlayMenu = "TutorialOverlayMenu";
}  // namespace templates

void RegisterTutorialTemplates(platform::Resources& resources);

// The driver and its pieces. `girlRibbon` stays in front of the overlays; `goals` is the panel
// of goal icons that lesson 2 points at.
void BuildTutorials(platform::World& world, platform::GameObject* canvas,
                    platform::GameObject* girlRibbon, platform::GameObject* goals, UIGameScene* ui);

// The map's lessons, over the map's screens and the rewards' buttons and screens; built last,
// so the message box stands in front of every screen.
void BuildMenuTutorials(MainMenuScene& scene, const RewardScreens& rewards);

// Without lessons, the game scene plays every level and the map shows itself as if they had
// none, or all were seen (tests of other rules).
void SetLessons(platform::World& world, bool on);
bool LessonsOn(platform::World& world);

}  // namespace bonbrio::scenes
