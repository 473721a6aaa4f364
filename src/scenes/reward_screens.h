#pragma once
// The map's two rewards: the candy-wheel button with its countdown at the left edge of the HUD,
// the star-chest button with its star count at the right edge, and their screens (the wheel,
// the open chest, the notice of a chest not yet full), with the scripts that run them.
//
//   RewardScreens rewards = BuildRewardScreens(canvasObject, coinCounter);
//   menu->candyWheelScreen = rewards.candyWheelScreen;  // the back key closes it

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace bonbrio {
class CandyWheelScript;
class CandyWheelTimerScript;
class ChestScript;
}  // namespace bonbrio

namespace bonbrio::scenes {

struct RewardScreens {
    platform::GameObject* candyWheelScreen = nullptr;
    platform::GameObject* chestOpenScreen = nullptr;
    platform::GameObject* chestCloseScreen = nullptr;
    // The notice's words, which the chest's lesson replaces.
    platform::Text* chestCloseScreenText = nullptr;
    platform::Button* wheelButton = nullptr;  // handler "ButtonCandyWheel"
    platform::Text* wheelTimerText = nullptr;
    platform::Button* chestButton = nullptr;  // handler "ButtonChest"
    platform::Text* chestText = nullptr;      // "n/20" or "OPEN"
    CandyWheelScript* wheel = nullptr;
    CandyWheelTimerScript* timer = nullptr;
    ChestScript* chest = nullptr;
};

// Everything above on the scene canvas, the screens over the buttons; built after the map's
// own HUD and before its other screens, so those cover these. Collected rewards fly to
// `coinTarget` (the map's coin counter); without one, to the top of the canvas. The wheel
// button opens its screen itself with a click; the map's screen may rebind it
// (SetHandler("ButtonCandyWheel", ...)).
RewardScreens BuildRewardScreens(platform::GameObject* canvasObject,
                                 platform::GameObject* coinTarget = nullptr);

}  // namespace bonbrio::scenes
