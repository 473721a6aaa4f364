#pragma once
// Screenshots rendered offscreen: no window and no display needed.

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/sdl/offscreen.h"

namespace platform {
class World;
}

namespace platform::sdl {

// Renders the list for a `width` x `height` screen and writes it as a PNG, whole or not at all.
// False (logged, the reason in *error) on failure.
bool WriteScreenshot(const DrawList& list, int width, int height, const std::string& file,
                     const std::vector<std::string>& fontDirs = {},
                     OffscreenTarget::Path path = OffscreenTarget::Path::Any,
                     std::string* error = nullptr);

// Writes the list of a `screenW` x `screenH` screen into a `pictureW` x `pictureH` picture as a
// window of that size shows it: scaled to fit, centred, with bars on the long sides.
bool WriteLetterboxedScreenshot(const DrawList& list, int screenW, int screenH, int pictureW,
                                int pictureH, const std::string& file,
                                const std::vector<std::string>& fontDirs = {},
                                std::string* error = nullptr);

// Runs `frames` frames of 1/60 s on the world (a virtual clock, as headless runs do), then
// writes the last frame into a `pictureW` x `pictureH` picture, letterboxed as the window shows
// it. The world's screen should be the game's area of such a window (FitCanvas).
bool RenderWorldScreenshot(World& world, int frames, int pictureW, int pictureH,
                           const std::string& file, const std::vector<std::string>& fontDirs = {},
                           std::string* error = nullptr);

// A new file name in `folder` for a screenshot taken now: bonbrio-YYYYMMDD-HHMMSS.png (with a
// counter when that exists). Makes the folder.
std::string NewScreenshotPath(const std::string& folder);

}  // namespace platform::sdl
