#pragma once
// A headless world with the game's pictures, a 540 x 960 window (0.5 pixels per canvas unit)
// and the scene canvas, for the scene kit's tests.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "scenes/kit/canvas.h"

namespace bonbrio::kit::testing {

inline platform::HeadlessOptions KitOptions(int width = 540, int height = 960) {
    platform::HeadlessOptions o;
    o.resourceRoots = {BONBRIO_RESOURCE_DIR};
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

class KitTest : public ::testing::Test {
  protected:
    KitTest() : run(KitOptions()), canvas(CreateSceneCanvas(world())->gameObject()) {}

    platform::World& world() { return run.world(); }

    platform::HeadlessRunner run;
    platform::GameObject* canvas;
};

}  // namespace bonbrio::kit::testing
