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

// Whether windows and offscreen targets should skip the GL renderer for SDL's software one:
// in sanitizer builds (the system's GL driver unloads its modules before the leak check, so
// its own allocations look like ours and cannot be told apart), or when the environment
// variable BONBRIO_SOFTWARE_RENDERER is 1.
bool PreferSoftwareRenderer();

}  // namespace platform::sdl
