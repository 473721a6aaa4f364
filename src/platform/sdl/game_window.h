#pragma once
// The game in a window: a resizable portrait window (540 x 960 points by default), high-DPI
// aware, the 1080 x 1920 canvas shape letterboxed in it. The World's screen is the letterboxed
// area in drawable pixels; mouse and touch become the primary pointer in that area's screen
// points; Escape and the Android back key are the back key; F12 writes a screenshot of the
// frame, rendered offscreen, into the screenshot folder. While the window is open, sending the
// app to the background minimises it.
//
// Frame pacing: one World::Step per presented frame with the measured frame time (at most
// 0.1 s, so a stall does not jump the game), at the world's target frame rate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_libraries.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {
class World;
}

namespace platform::sdl {

struct WindowOptions {
    int width = 540;  // window points
    int height = 960;
    std::string title = "Bonbrio";
    std::vector<std::string> fontDirs;
    std::string screenshotDir;  // F12 writes here (made when missing)
    std::string iconFile;       // SVG or PNG for the title bar and task bar; none when empty
};

class GameWindow {
  public:
    // Null, with the reason in `error`, when no window or renderer can be made.
    static std::unique_ptr<GameWindow> Open(World& world, const WindowOptions& options,
                                            std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the window is closed (or Quit is called); returns the exit status.
    int Run();
    // One frame: events, World::Step(dt), draw, present.
    void Frame(float dt);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The letterboxed game area in drawable pixels.
    const PixelRect& area() const { return area_; }
    std::string rendererName() const;
    // The last F12 screenshot's file, empty before the first.
    const std::string& lastScreenshot() const { return lastScreenshot_; }
    // The line shown over the game for a moment after F12 ("Screenshot saved: ..."), empty
    // when none is shown.
    std::string notice() const;

  private:
    GameWindow(World& world, const WindowOptions& options);
    void UpdateSize();
    void Handle(const SDL_Event& e);
    void Screenshot(const DrawList& list);
    Vec2 ToScreen(float windowX, float windowY) const;
    bool InArea(Vec2 screen) const;
    void SetIcon(const std::string& file);

    World& world_;
    WindowOptions options_;
    std::unique_ptr<SdlLibraries> video_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frames_;
    PixelRect area_;
    float pixelRatio_ = 1;
    bool quit_ = false;
    bool vsync_ = false;
    bool pointerDown_ = false;
    long long finger_ = -1;  // the touch that drives the pointer
    bool screenshotWanted_ = false;
    std::string lastScreenshot_;
    std::string notice_;
    std::uint64_t noticeUntil_ = 0;  // SDL ticks
    bool textInput_ = false;
    BackgroundHandler previousBackgroundHandler_;
    bool backgroundHandlerSet_ = false;
};

}  // namespace platform::sdl
