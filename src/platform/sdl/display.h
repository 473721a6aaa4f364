#pragma once
// Whether a window can be shown at all.

#include <string>

namespace platform::sdl {

// Empty when a display is there (or SDL_VIDEODRIVER names one to use); otherwise why not, in a
// few words ("DISPLAY and WAYLAND_DISPLAY are not set").
std::string NoDisplayReason();

}  // namespace platform::sdl
