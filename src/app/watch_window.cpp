/*
 * Plays a scenario file either into a resizable window or, when a screenshot path is set, up to
 * one chosen frame that is written as a picture. Both ways hand the play a frame callback, and the
 * play calls back once per frame while a step runs, so drawing, event handling, pausing and pacing
 * all happen inside that callback. The loops outside it start the next step, or idle once the
 * steps are over. Errors go to stderr where they occur, and the functions pass only an exit status
 * upwards.
 */
#include "watch_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/headless/engine.h"
#include "platform/sdl/display.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_libraries.h"
#include "sim/watch.h"

namespace bonbrio {

namespace {

using sim::WatchControls;
using sim::WatchedPlay;

// The simulator's screen: the play is drawn at it and stretched over the window.
constexpr int kScreenW = 1080, kScreenH = 1920;

// Returns nothing after printing the reason itself, so the caller has only to choose the exit
// status. Reading and parsing faults share one message form, led by the path.
std::optional<sim::Scenario> ReadScenario(const std::string& path) {
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "bonbrio: --watch %s\n", platform::OneLine(path + ": " + why).c_str());
        return std::nullopt;
    };
    // Bounded as every outside file is: a folder, a FIFO or a link to a device is refused unread.
    platform::InputFault why;
    const auto text = platform::ReadInputFile(path, &why);
    if (!text)
        return fail("cannot read the scenario file (" + why.reason + ")");
    std::string fault;
    auto scenario = sim::ParseScenario(*text, fault);
    if (!scenario)
        return fail(fault);
    return scenario;
}

// The overlay goes into the list after the game, so it is drawn on top. The status is asked for on
// every call, which keeps it current while the play is paused too.
platform::DrawList Frame(WatchedPlay& play, const WatchControls& controls) {
    platform::DrawList list = platform::BuildDrawList(play.world());
    sim::AddWatchOverlay(list, kScreenW, play.Status(controls));
    return list;
}

// Runs the play without pacing until the wanted frame has been drawn into a list, then writes that
// list. Controls are made only because the overlay needs them; nothing changes them here.
int Screenshot(WatchedPlay& play, const WatchOptions& o) {
    WatchControls controls;
    int frames = 0;
    std::optional<platform::DrawList> shot;
    std::string fault;
    // Counts from 1 and takes the picture on an exact match, so o.frames must be at least 1. A
    // step may run on past that frame: with 30 asked for, frame 31 is counted but does not replace
    // the shot.
    auto onFrame = [&] {
        if (++frames == o.frames)
            shot = Frame(play, controls);
    };
    if (!play.Start(onFrame, fault)) {
        std::fprintf(stderr, "bonbrio: --watch %s\n",
                     platform::OneLine(o.scenario + ": " + fault).c_str());
        return 2;
    }
    // The frame may lie beyond the scenario's last step. Idling then supplies the remaining
    // frames, so a short play can still give a late picture.
    while (!shot) {
        if (play.finished())
            play.Idle();
        else if (!play.Next(fault)) {
            std::fprintf(stderr, "bonbrio: --watch %s\n",
                         platform::OneLine(o.scenario + ": " + fault).c_str());
            return 2;
        }
    }
    // Letterboxed as the window shows it, never stretched to another shape.
    std::string error;
    if (!platform::sdl::WriteLetterboxedScreenshot(*shot, kScreenW, kScreenH, o.width, o.height,
                                                   o.screenshot, o.fontDirs, &error)) {
        std::fprintf(stderr, "bonbrio: no screenshot written: %s\n",
                     platform::OneLine(error).c_str());
        return 1;
    }
    std::printf("bonbrio: wrote %s (%dx%d, frame %d of the play)\n", o.screenshot.c_str(), o.width,
                o.height, o.frames);
    return 0;
}

// Owns the SDL window, its renderer and the frame renderer built on it. Open must succeed before
// Resize or Draw is called, since both use the renderer unchecked.
class Window {
  public:
    // Torn down in reverse order of creation: the frame renderer uses the SDL renderer, which
    // belongs to the window. The video_ member is destroyed after this body has run, so SDL is
    // still up for these calls.
    ~Window() {
        frames_.reset();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_DestroyWindow(window_);
    }

    // On failure it fills error and returns false, leaving whatever was already made to the
    // destructor.
    bool Open(const WatchOptions& o, const std::string& title, std::string& error) {
        video_ = std::make_unique<platform::sdl::SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!video_->ok()) {
            error = video_->error();
            return false;
        }
        window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = SDL_GetError();
            return false;
        }
        // An accelerated renderer with vertical sync is tried first unless software is preferred.
        // The null test below then serves both cases: acceleration skipped and acceleration
        // failed.
        if (!platform::sdl::PreferSoftwareRenderer())
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = SDL_GetError();
            return false;
        }
        frames_ = std::make_unique<platform::sdl::FrameRenderer>(renderer_, o.fontDirs);
        // Draw needs area_, and no resize event has to arrive before the first frame.
        Resize();
        return true;
    }

    // Asks for the renderer's size in pixels, not the window's in points, since the two differ on
    // high-density screens.
    void Resize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // A window without area, as when minimised, keeps the last fitted rectangle.
        if (w > 0 && h > 0)
            area_ = platform::sdl::FitCanvas(w, h);
    }

    void Draw(const platform::DrawList& list) {
        frames_->Draw(list, kScreenW, kScreenH, area_);
        SDL_RenderPresent(renderer_);
    }

  private:
    std::unique_ptr<platform::sdl::SdlLibraries> video_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::sdl::FrameRenderer> frames_;
    platform::sdl::PixelRect area_;
};

int Watch(WatchedPlay& play, const WatchOptions& o) {
    // Asked before SDL is started, so the user gets a hint about the screenshot mode instead of a
    // bare SDL error.
    if (const std::string why = platform::sdl::NoDisplayReason(); !why.empty()) {
        std::fprintf(stderr,
                     "bonbrio: no display to open a window on (%s); render a frame with "
                     "`bonbrio --watch %s --screenshot out.png --frames 300`\n",
                     why.c_str(), o.scenario.c_str());
        return 1;
    }
    Window window;
    std::string error;
    if (!window.Open(o, "Bonbrio: " + o.scenario, error)) {
        std::fprintf(stderr, "bonbrio: cannot open a window (%s)\n", error.c_str());
        return 1;
    }
    WatchControls controls;
    bool quit = false;
    // Empties the whole event queue on each call. It only sets flags and controls; the loops below
    // act on them, so a quit takes effect at their next test.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                quit = true;
            else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                window.Resize();
            else if (e.type == SDL_KEYDOWN)
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        quit = true;
                        break;
                    case SDLK_SPACE:
                        controls.TogglePause();
                        break;
                    case SDLK_n:
                    case SDLK_RIGHT:
                        controls.StepOnce();
                        break;
                    case SDLK_PLUS:
                    // On many keyboards plus is Shift with this key, so it speeds up without Shift
                    // as well.
                    case SDLK_EQUALS:
                    case SDLK_KP_PLUS:
                        controls.Faster();
                        break;
                    case SDLK_MINUS:
                    case SDLK_KP_MINUS:
                        controls.Slower();
                        break;
                    default:
                        break;
                }
        }
    };
    // Shown frames at 60 a second; at speed k, k frames of the play per shown frame.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Sleeps for what is left of a sixtieth of a second. If drawing took 5 ms, 11.67 ms remain and
    // the cast makes that 11. Time already spent waiting for vertical sync counts as spent, so the
    // two waits do not add up.
    auto pace = [&] {
        const double budget = 1.0 / 60;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        last = SDL_GetPerformanceCounter();
    };
    // Blocks while paused, even in the middle of a step, because the callback calls it too. It
    // keeps handling events, without which no key could end the pause, and redraws so that
    // resizing and status changes show.
    auto hold = [&] {
        while (!quit && !controls.Running()) {
            pump();
            window.Draw(Frame(play, controls));
            SDL_Delay(16);
        }
    };
    long long frames = 0;
    auto onFrame = [&] {
        if (quit)
            return;  // the step runs out undrawn
        pump();
        hold();
        // At speed 4 frames 4, 8 and 12 are drawn and the others skipped, so 60 shown frames a
        // second carry 240 frames of the play.
        if (++frames % controls.speed() == 0) {
            window.Draw(Frame(play, controls));
            pace();
        }
    };
    std::string fault;
    if (!play.Start(onFrame, fault)) {
        std::fprintf(stderr, "bonbrio: --watch %s\n",
                     platform::OneLine(o.scenario + ": " + fault).c_str());
        return 2;
    }
    int status = 0;
    bool stopped = false;
    while (!quit) {
        pump();
        hold();
        // Quit may have been pressed during the pause; without this test one more step would run
        // first.
        if (quit)
            break;
        // After a failed step no further one is tried. Idling keeps the frame callback going, so
        // the window still answers keys until the user quits, and the 2 is returned then.
        if (play.finished() || stopped) {
            play.Idle();
        } else if (!play.Next(fault)) {
            // The steps before it were shown; the game stays on screen as it is.
            std::fprintf(stderr, "bonbrio: --watch %s\n",
                         platform::OneLine(o.scenario + ": " + fault).c_str());
            stopped = true;
            status = 2;
        }
        // Tells the controls that one step is over, which is what holds a single step asked for
        // during a pause to just one.
        controls.StepEnded();
    }
    return status;
}

}  // namespace

// The scenario is read before anything else is set up, so a bad file gives 2 whether or not a
// display exists. The screenshot path decides between the two ways of playing.
int RunWatch(const WatchOptions& options) {
    auto scenario = ReadScenario(options.scenario);
    if (!scenario)
        return 2;
    sim::SimulatorOptions simulator;
    simulator.resourceRoot = options.resourceRoot;
    simulator.instantRewardedVideos = options.instantVideos;
    WatchedPlay play(simulator, *scenario);
    if (!options.screenshot.empty()) {
        // Nothing here opens a window; keep SDL away from any display all the same.
        if (!std::getenv("SDL_VIDEODRIVER") && !platform::sdl::NoDisplayReason().empty())
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        return Screenshot(play, options);
    }
    return Watch(play, options);
}

}  // namespace bonbrio
