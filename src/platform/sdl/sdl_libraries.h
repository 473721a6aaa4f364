#pragma once
// Keeps SDL, SDL2_image and SDL2_ttf initialised while any holder lives. Several holders may
// exist (tests, the offscreen renderer inside the game); the last one to go shuts them down.

#include <cstdint>
#include <string>

namespace platform::sdl {

class SdlLibraries {
  public:
    // `sdlFlags` are SDL_INIT_* subsystems wanted on top of what is already running.
    explicit SdlLibraries(std::uint32_t sdlFlags = 0);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False when a subsystem failed; error() tells which.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::uint32_t subsystems_ = 0;
    bool ok_ = true;
    std::string error_;
};

// Loads the GL driver once (video must be initialised) and never unloads it: loading it again
// for every window or offscreen target costs more than a frame, and a driver unloaded before
// exit leaves its own allocations unattributable in leak reports.
void KeepGlDriverLoaded();

}  // namespace platform::sdl
