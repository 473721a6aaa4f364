#pragma once
// The abilities of the game scene: the row of five boxes under the board with their locks and
// counts, the dimming and the hint card while an ability waits for its tap, the five effects
// that fly from a box to the board, Candy Dye's colour picker, the pop-up that tells a locked
// ability's level and the ability shop, with the controller that runs them.

#include <string>

namespace platform {
class GameObject;
class Resources;
class World;
}  // namespace platform

namespace bonbrio::scenes {

namespace templates {
inline const std::string kBubbleGumEffect = "BubbleGumEffect";
inline const std::string kGummyBearEffect = "GummyBearEffect";
inline const std::string kCandyCaneEffect = "CandyCaneEffect";
inline const std::string kRainbowLollipopEffect = "RainbowLollipopEffect";
inline const std::string kCandyDyeEffect = "CandyDyeEffect";
}  // namespace templates

// The five effects, made on the scene canvas.
void RegisterAbilityTemplates(platform::Resources& resources);

// Everything above on the scene canvas, drawn over the moves, goals and character and under
// the screens built after it.
void BuildAbilityScreens(platform::World& world, platform::GameObject* canvas);

}  // namespace bonbrio::scenes
