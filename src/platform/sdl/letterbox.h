#pragma once
// Where the game's screen sits inside a window: the 1080 x 1920 canvas shape scaled to fit the
// drawable area, centred, with bars on the two long sides. The World's screen is that area in
// drawable pixels, so one screen pixel is one device pixel and nothing is drawn twice scaled.

#include "platform/core/math.h"

namespace platform::sdl {

inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

// A rectangle in drawable pixels, origin top left, y down (as SDL has it).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The largest area of the canvas's aspect that fits `drawableW` x `drawableH`, centred.
PixelRect FitCanvas(int drawableW, int drawableH, int canvasW = kCanvasWidth,
                    int canvasH = kCanvasHeight);

// Maps window coordinates (SDL's: points, origin top left, y down) to screen points of the game
// area (pixels, origin bottom left, y up). `pixelRatio` is drawable pixels per window point
// (above 1 on high-DPI displays). Points over the bars land outside 0..area size.
Vec2 WindowToScreen(Vec2 window, float pixelRatio, const PixelRect& area);

}  // namespace platform::sdl
