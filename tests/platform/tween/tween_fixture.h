#pragma once
// A headless world with a tween manager, stepped by hand on the virtual clock.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace tween_test {

using namespace platform;

// A colour owner, as sprites and UI graphics are.
struct Tint : Component, ColorTarget {
    platform::Color color;
    platform::Color TweenColor() const override { return color; }
    void SetTweenColor(platform::Color c) override { color = c; }
};

// An anchored-position owner, as UI rects are.
struct Anchor : Component, AnchoredTarget {
    Vec2 anchored;
    Vec2 TweenAnchoredPosition() const override { return anchored; }
    void SetTweenAnchoredPosition(Vec2 p) override { anchored = p; }
};

class TweenFixture : public ::testing::Test {
  protected:
    World world;
    TweenManager& tweens = *world.AddSystem<TweenManager>();

    GameObject* Make(const std::string& name = "o") { return world.CreateObject(name); }
    // Steps of dt until `seconds` more have passed (dt should divide it exactly).
    void Run(float seconds, float dt) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
    double Now() const { return world.time().time; }
};

}  // namespace tween_test
