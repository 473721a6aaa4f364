#pragma once
#include <cstdint>

namespace platform {

// Frame time of one world. Game time (`time`, `deltaTime`) is scaled by `timeScale`;
// unscaled time keeps running while the game is paused.
struct FrameTime {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
};

// The window (or offscreen target) in pixels; backends keep it current.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 96;
};

}  // namespace platform
