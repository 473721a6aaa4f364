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

// Runs `frames` frames of 1/60 s on the world (a virtual clock, as headless runs do), then
// writes the last frame at the world's screen size.
bool RenderWorldScreenshot(World& world, int frames, const std::string& file,
                           const std::vector<std::string>& fontDirs = {},
                           std::string* error = nullptr);

// A new file name in `folder` for a screenshot taken now: bonbrio-YYYYMMDD-HHMMSS.png (with a
// counter when that exists). Makes the folder.
std::string NewScreenshotPath(const std::string& folder);

}  // namespace platform::sdl
