// Keeps SDL's video subsystem up for the whole test run (each test makes and drops its own
// windows and offscreen targets; restarting video between them would reload the GL driver
// every time), on SDL's offscreen driver unless told otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "platform/sdl/sdl_libraries.h"

namespace {

class SdlSession : public ::testing::Environment {
  public:
    void SetUp() override {
        // No window of a test ever shows on the desktop.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        libraries_ = std::make_unique<platform::sdl::SdlLibraries>(SDL_INIT_VIDEO);
    }
    void TearDown() override { libraries_.reset(); }

  private:
    std::unique_ptr<platform::sdl::SdlLibraries> libraries_;
};

const auto* const kSession = ::testing::AddGlobalTestEnvironment(new SdlSession);

}  // namespace
