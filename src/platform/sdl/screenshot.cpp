/*
 * Draws a draw list on an offscreen target and saves the result as a PNG. The two list writers
 * pass WritePicture the area of the picture the screen should fill, and it makes the target, draws
 * and saves. RenderWorldScreenshot first steps a world to the wanted moment and builds the list
 * from it. No renderer is kept between calls, so each picture makes its own target and
 * FrameRenderer.
 */
#include "platform/sdl/screenshot.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/core/world.h"
#include "platform/headless/engine.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"

namespace platform::sdl {

namespace {

bool WritePicture(const DrawList& list, int screenW, int screenH, int pictureW, int pictureH,
                  const PixelRect& area, const std::string& file,
                  const std::vector<std::string>& fontDirs, OffscreenTarget::Path path,
                  std::string* error) {
    auto target = OffscreenTarget::Create(pictureW, pictureH, path);
    if (!target) {
        if (error)
            *error = "no renderer to draw it with";
        return false;
    }
    // Declared after the target, so it is destroyed first, while the SDL renderer it was given
    // still exists.
    FrameRenderer renderer(target->renderer(), fontDirs);
    renderer.Draw(list, screenW, screenH, area);
    return target->SavePng(file, error);
}

}  // namespace

bool WriteScreenshot(const DrawList& list, int width, int height, const std::string& file,
                     const std::vector<std::string>& fontDirs, OffscreenTarget::Path path,
                     std::string* error) {
    return WritePicture(list, width, height, width, height, {0, 0, width, height}, file, fontDirs,
                        path, error);
}

bool WriteLetterboxedScreenshot(const DrawList& list, int screenW, int screenH, int pictureW,
                                int pictureH, const std::string& file,
                                const std::vector<std::string>& fontDirs, std::string* error) {
    return WritePicture(list, screenW, screenH, pictureW, pictureH, FitCanvas(pictureW, pictureH),
                        file, fontDirs, OffscreenTarget::Path::Any, error);
}

bool RenderWorldScreenshot(World& world, int frames, int pictureW, int pictureH,
                           const std::string& file, const std::vector<std::string>& fontDirs,
                           std::string* error) {
    // With `frames` at 0 the world is drawn as it stands; 90 moves it on by 1.5 s. The caller's
    // world keeps that progress.
    for (int i = 0; i < frames; ++i)
        world.Step(1.0f / 60);
    const DrawList list = BuildDrawList(world);
    return WriteLetterboxedScreenshot(list, world.screen().width, world.screen().height, pictureW,
                                      pictureH, file, fontDirs, error);
}

std::string NewScreenshotPath(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Names are made here, but go through the one check all names from outside pass.
    const std::string base = std::string("bonbrio-") + stamp;
    std::string p = PathInFolder(folder, base + ".png").value_or("");
    // Tries -2, -3 and so on until a name is free. An empty path (a refused name) or a failed
    // lookup counts as not existing, which ends the loop. The name is not reserved: write the file
    // before asking for another in the same second.
    for (int n = 2; std::filesystem::exists(p, ec); ++n)
        p = PathInFolder(folder, base + "-" + std::to_string(n) + ".png").value_or("");
    return p;
}

}  // namespace platform::sdl
