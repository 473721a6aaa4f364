#pragma once
// A renderer with no window on screen, for screenshots and tests. With SDL_VIDEODRIVER=offscreen
// (OpenGL through EGL) it renders on a hidden window of that driver; otherwise, and whenever
// that fails, SDL's software renderer draws into a plain surface, which needs no display.

#include <memory>
#include <string>

#include "platform/sdl/sdl_libraries.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace platform::sdl {

class OffscreenTarget {
  public:
    enum class Path { Any, Software };
    // Null (with a log line) when no renderer could be made.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height, Path path = Path::Any);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // "opengl", "software", ... (the renderer's name).
    std::string rendererName() const;

    // The pixels drawn so far, as a new RGBA surface (caller frees); null on failure.
    SDL_Surface* ReadPixels() const;
    // Writes them as a PNG, whole or not at all (output_file.h); false (with a log line, and the
    // reason in *error) on failure.
    bool SavePng(const std::string& file, std::string* error = nullptr) const;

  private:
    OffscreenTarget(int w, int h) : width_(w), height_(h) {}
    bool OpenWindowed();
    bool OpenSoftware();

    int width_, height_;
    std::unique_ptr<SdlLibraries> video_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // render target on the windowed path
};

}  // namespace platform::sdl
