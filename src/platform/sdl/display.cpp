#include "platform/sdl/display.h"

#include <cstdlib>

namespace platform::sdl {

std::string NoDisplayReason() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // The user chose a driver: trust it (offscreen and dummy draw to no screen, on purpose).
    if (set("SDL_VIDEODRIVER"))
        return {};
#if defined(__linux__) || defined(__FreeBSD__)
    // SDL would quietly fall back to its offscreen driver and show nothing.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "DISPLAY and WAYLAND_DISPLAY are not set";
#endif
    return {};
}

}  // namespace platform::sdl
