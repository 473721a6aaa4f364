/*
 * Runs the world inside an SDL window, one frame at a time. Run paces and times the frames; Frame
 * drains SDL's events into the world's input, steps the world, builds the draw list, draws it over
 * the letterboxed area and presents it. UpdateSize keeps area_, pixelRatio_ and the world's screen
 * in step, and ToScreen relies on them for every pointer position. Mouse and touch share one
 * pointer through pointerDown_ and finger_: whichever pressed first holds it until it is released.
 */
#include "platform/sdl/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/engine.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/ui/event_system.h"

namespace platform::sdl {

namespace {

// A dark strip near the top of the screen with the line on it.
void AddNotice(DrawList& list, const std::string& line, float width, float height) {
    // All sizes are fractions of the screen, so the notice scales with the window. On a 1080 x
    // 1920 screen the strip is 972 x 86.4 pixels, centred at (540, 1651.2); y counts upwards,
    // which puts it near the top.
    DrawCommand strip;
    strip.kind = DrawCommand::Kind::Rect;
    strip.size = {width * 0.9f, height * 0.045f};
    strip.center = {width / 2, height * 0.86f};
    strip.color = {0.1f, 0.05f, 0.15f, 0.8f};
    list.commands.push_back(strip);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = line;
    text.fontSize = height * 0.022f;
    text.bold = true;
    text.wrap = false;
    text.color = Color::White();
    // The strip is placed by its centre but the text by its lower left corner, hence the half
    // sizes taken off: 540 - 486 = 54 and 1651.2 - 43.2 = 1608 on a 1080 x 1920 screen.
    text.rect = {strip.center.x - strip.size.x / 2, strip.center.y - strip.size.y / 2, strip.size.x,
                 strip.size.y};
    list.commands.push_back(text);
}

}  // namespace

GameWindow::GameWindow(World& world, const WindowOptions& options)
    : world_(world), options_(options) {}

std::unique_ptr<GameWindow> GameWindow::Open(World& world, const WindowOptions& options,
                                             std::string& error) {
    // Touches drive the pointer themselves; without this SDL would also send them as mouse
    // events and a tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With this hint Android's back button arrives as an SDLK_AC_BACK key event, which Handle
    // turns into the back key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (PreferSoftwareRenderer())  // also for the window surface under the software renderer
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The constructor is private, so make_unique cannot be used. From here on a failed step just
    // returns null: the destructor releases whatever was made so far.
    std::unique_ptr<GameWindow> w(new GameWindow(world, options));
    w->video_ = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!w->video_->ok()) {
        error = w->video_->error();
        return nullptr;
    }
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The smallest window keeps the canvas's 9:16 shape, at an eighth of 1080 x 1920.
    SDL_SetWindowMinimumSize(w->window_, 135, 240);
    if (!options.iconFile.empty())
        w->SetIcon(options.iconFile);
    if (!PreferSoftwareRenderer())
        w->renderer_ = SDL_CreateRenderer(w->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached with no renderer both when software is preferred and when the accelerated one could
    // not be made.
    if (!w->renderer_)
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->frames_ = std::make_unique<FrameRenderer>(w->renderer_, options.fontDirs);
    // Text entry is on only while an input field has the focus (phones show a keyboard then).
    SDL_StopTextInput();
    // Must come after the renderer exists, whose output size it reads, and before the first frame,
    // so that the first Step already sees the real screen size.
    w->UpdateSize();
    // The minimise comes back as a window event, which pauses the app.
    SDL_Window* window = w->window_;
    // The handler holds the bare window pointer, so it must be taken out of the world before the
    // window is destroyed. The one it replaces is kept for the destructor to put back.
    w->previousBackgroundHandler_ = SetBackgroundHandler(world, [window] {
        SDL_MinimizeWindow(window);
        return true;
    });
    // Tells the destructor that there is a handler to restore. After an Open that failed earlier,
    // restoring would overwrite the world's own handler with an empty one.
    w->backgroundHandlerSet_ = true;
    return w;
}

// The order matters: first the handler that uses the window, then the frame renderer, whose cached
// textures belong to the SDL renderer, then that renderer, then its window. video_ is a member and
// so goes after this body, when nothing needs SDL's video any more.
GameWindow::~GameWindow() {
    if (backgroundHandlerSet_)
        SetBackgroundHandler(world_, std::move(previousBackgroundHandler_));
    frames_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        return info.name;
    return {};
}

void GameWindow::UpdateSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (dw <= 0 || dh <= 0 || ww <= 0)
        return;  // minimised: keep the last layout
    // Drawable pixels per window point, taken from the widths: 1080 pixels over 540 points gives
    // 2, and a dpi of 192 below.
    pixelRatio_ = static_cast<float>(dw) / static_cast<float>(ww);
    area_ = FitCanvas(dw, dh);
    world_.screen().width = area_.w;
    world_.screen().height = area_.h;
    world_.screen().dpi = 96 * pixelRatio_;
}

Vec2 GameWindow::ToScreen(float x, float y) const {
    return WindowToScreen({x, y}, pixelRatio_, area_);
}

void GameWindow::SetIcon(const std::string& file) {
    constexpr int kIconPixels = 128;
    // An icon that cannot be loaded is only logged; the window opens without it.
    SDL_Surface* icon =
        file.ends_with(".svg") ? RasterizeSvg(file, kIconPixels, 0) : IMG_Load(file.c_str());
    if (!icon) {
        Log("window: cannot load the icon " + file);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

// Both edges count as inside. Used for presses and the wheel only; moves and releases may lie over
// the bars.
bool GameWindow::InArea(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(area_.w) &&
           p.y <= static_cast<float>(area_.h);
}

void GameWindow::Handle(const SDL_Event& e) {
    Input& in = world_.input();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A move to another display can change the pixel ratio even when the window's size in
            // points stays the same.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                UpdateSize();
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                world_.SetApplicationPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                world_.SetApplicationPaused(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            world_.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world_.SetApplicationPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const Vec2 p =
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // A press over the bars is dropped and leaves pointerDown_ false, so its release
                // is dropped too. A press while a finger holds the pointer is also ignored.
                if (InArea(p) && !pointerDown_) {
                    in.QueuePointerDown(p);
                    pointerDown_ = true;
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on without a button held as well, but not while a finger drives the
            // pointer, or it would jump between the two.
            if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
                in.QueuePointerMove(
                    ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // There is no InArea test here: a drag that ends over the bars must still release the
            // pointer, or it would stay down.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                pointerDown_ && finger_ < 0) {
                in.QueuePointerUp(
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                pointerDown_ = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                // A flipped wheel reports its direction inverted, so the sign is turned back. The
                // wheel's place is asked from the mouse state, in window points.
                const float lines = static_cast<float>(
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                const Vec2 p = ToScreen(static_cast<float>(mx), static_cast<float>(my));
                if (InArea(p))
                    in.QueueScroll(p, lines);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives touch positions as fractions of the window, while ToScreen wants points:
            // 0.5 across a 540 point window is 270.
            const Vec2 p = ToScreen(e.tfinger.x * static_cast<float>(ww),
                                    e.tfinger.y * static_cast<float>(wh));
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // The first finger inside the area takes the pointer. Further fingers are ignored
                // until it lifts, since their ids do not match finger_.
                if (finger_ < 0 && !pointerDown_ && InArea(p)) {
                    finger_ = id;
                    in.QueuePointerDown(p);
                    pointerDown_ = true;
                }
            } else if (id == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    in.QueuePointerMove(p);
                } else {
                    in.QueuePointerUp(p);
                    pointerDown_ = false;
                    finger_ = -1;
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Back and F12 ignore key repeat, so holding them acts once; the editing keys let
            // repeats through, so holding Backspace goes on deleting.
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat)
                        in.QueueBack();
                    break;
                case SDLK_F12:
                    if (!e.key.repeat)
                        screenshotWanted_ = true;
                    break;
                case SDLK_BACKSPACE:
                    in.QueueKey(Input::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    in.QueueKey(Input::Enter);
                    break;
                case SDLK_LEFT:
                    in.QueueKey(Input::Left);
                    break;
                case SDLK_RIGHT:
                    in.QueueKey(Input::Right);
                    break;
                case SDLK_DELETE:
                    in.QueueKey(Input::Delete);
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            in.QueueText(e.text.text);
            break;
        default:
            break;
    }
}

// Events come before the step so that the world sees this frame's input, and the list is built
// after it so that the picture shows the result. A quit among the events ends the frame before
// anything is stepped or drawn.
void GameWindow::Frame(float dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    if (quit_)
        return;

    world_.Step(dt);

    const auto* events = world_.GetSystem<EventSystem>();
    const bool wantText = events && events->WantsTextInput();
    // SDL is told only when the wish changes. textInput_ starts false, which matches the
    // SDL_StopTextInput call in Open.
    if (wantText != textInput_) {
        textInput_ = wantText;
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    DrawList list;
    BuildDrawList(world_, list);
    // The picture is the game's frame; the notice is drawn over the window only.
    if (screenshotWanted_) {
        // Cleared before the attempt, so one key press gives one try even when saving fails.
        screenshotWanted_ = false;
        Screenshot(list);
    }
    const std::string shown = notice();
    if (!shown.empty())
        AddNotice(list, shown, static_cast<float>(world_.screen().width),
                  static_cast<float>(world_.screen().height));
    frames_->Draw(list, world_.screen().width, world_.screen().height, area_);
    SDL_RenderPresent(renderer_);
}

// noticeUntil_ starts at 0, so nothing is shown before the first screenshot.
std::string GameWindow::notice() const {
    return SDL_GetTicks64() < noticeUntil_ ? notice_ : std::string();
}

// Draws the list a second time into an offscreen software target of the world's screen size
// instead of reading the window back, so the picture has no letterbox bars.
void GameWindow::Screenshot(const DrawList& list) {
    const std::string file = NewScreenshotPath(options_.screenshotDir);
    if (WriteScreenshot(list, world_.screen().width, world_.screen().height, file,
                        options_.fontDirs, OffscreenTarget::Path::Software)) {
        lastScreenshot_ = file;
        notice_ = "Screenshot saved: " + std::filesystem::path(file).filename().string();
        Log("Screenshot: " + file);
    } else {
        notice_ = "Screenshot could not be saved";
    }
    // Counted from after the file is written, so a slow save does not eat into the 2.5 seconds.
    noticeUntil_ = SDL_GetTicks64() + 2500;
}

int GameWindow::Run() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The first frame has no measured time yet and takes a sixtieth of a second.
    float dt = 1.0f / 60;
    while (!quit_) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Frame(dt);
        // Pace to the target frame rate (vsync may run faster, or be missing).
        const int fps = world_.time().targetFrameRate;
        if (fps > 0) {
            // At 60 frames per second the budget is 16.7 ms; a frame that took 10 ms sleeps 6 ms,
            // the fraction being cut off. The time spent includes any wait for vsync in the
            // present, so the two waits do not add up.
            const double budget = 1.0 / fps;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the end of one pass to the end of the next, sleep included, so game time
        // follows real time. A stall of 2 s is passed on as 0.1 s.
        dt = static_cast<float>(std::clamp(static_cast<double>(now - last) / freq, 0.0, 0.1));
        last = now;
    }
    return 0;
}

}  // namespace platform::sdl
