/*
 * Fits the canvas shape into a drawable area and turns window points into pixels of that area,
 * with y flipped to count upwards.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

PixelRect FitCanvas(int drawableW, int drawableH, int canvasW, int canvasH) {
    if (drawableW <= 0 || drawableH <= 0 || canvasW <= 0 || canvasH <= 0)
        return {};
    const double scale = std::min(static_cast<double>(drawableW) / canvasW,
                                  static_cast<double>(drawableH) / canvasH);
    PixelRect r;
    // A 1920 x 1080 drawable gives scale 0.5625, so w is 607.5 rounded to 608, h is 1080 and x is
    // 656. The clamp keeps very thin areas at least one pixel wide.
    r.w = std::clamp(static_cast<int>(std::lround(canvasW * scale)), 1, drawableW);
    r.h = std::clamp(static_cast<int>(std::lround(canvasH * scale)), 1, drawableH);
    r.x = (drawableW - r.w) / 2;
    r.y = (drawableH - r.h) / 2;
    return r;
}

Vec2 WindowToScreen(Vec2 window, float pixelRatio, const PixelRect& area) {
    const float px = window.x * pixelRatio - static_cast<float>(area.x);
    const float py = window.y * pixelRatio - static_cast<float>(area.y);
    return {px, static_cast<float>(area.h) - py};
}

}  // namespace platform::sdl
