#pragma once
// Opening and closing the menu's screens: each slides its panel in from above and back out,
// and is hidden once out. A screen sliding out no longer counts as showing; opened again before
// it is out, it comes back and stays.

namespace platform {
class GameObject;
}

namespace bonbrio {

// Both leave a screen that is gone (null) alone; opening a screen that shows does nothing.
void OpenScreen(platform::GameObject* screen);
void CloseScreen(platform::GameObject* screen);
bool ScreenShowing(const platform::GameObject* screen);

}  // namespace bonbrio
