#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define BONBRIO_SANITIZED 1
#endif

// Not a leak of ours, read by LeakSanitizer in sanitizer builds: the D-Bus connection SDL opens
// on desktops and never shuts down (shutting D-Bus down is unsafe while other libraries use it).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace platform::sdl {

namespace {

int g_holders = 0;

}  // namespace

bool PreferSoftwareRenderer() {
#ifdef BONBRIO_SANITIZED
    return true;
#else
    const char* v = std::getenv("BONBRIO_SOFTWARE_RENDERER");
    return v && std::string(v) == "1";
#endif
}

SdlLibraries::SdlLibraries(std::uint32_t sdlFlags) {
    if (g_holders++ == 0) {
        // SDL_Init(0) sets up the parts everything else needs (timers, events off).
        if (SDL_Init(0) != 0) {
            ok_ = false;
            error_ = std::string("SDL: ") + SDL_GetError();
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            ok_ = false;
            error_ = std::string("SDL_image: ") + IMG_GetError();
        }
        if (TTF_Init() != 0) {
            ok_ = false;
            error_ = std::string("SDL_ttf: ") + TTF_GetError();
        }
    }
    if (sdlFlags != 0) {
        if (SDL_InitSubSystem(sdlFlags) == 0) {
            subsystems_ = sdlFlags;
        } else {
            ok_ = false;
            error_ = SDL_GetError();
        }
    }
}

SdlLibraries::~SdlLibraries() {
    if (subsystems_ != 0)
        SDL_QuitSubSystem(subsystems_);
    if (--g_holders == 0) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace platform::sdl
