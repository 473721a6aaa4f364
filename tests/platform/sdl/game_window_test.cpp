// The window backend's input and output on SDL's offscreen driver: SDL events pushed as a
// player's mouse, touches and keys would make them, read back as the World's input.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/engine.h"
#include "platform/sdl/game_window.h"

namespace platform::sdl {
namespace {

// What the input looked like in each frame.
class InputLog : public Component {
  public:
    // Both lists grow over the whole test and are not cleared between frames, so a test's size
    // checks count everything since the window opened.
    std::vector<Vec2> downs, ups;
    int backs = 0;
    std::string text;
    std::vector<int> keys;
    void Update() override {
        const Input& in = world().input();
        if (in.GetMouseButtonDown())
            downs.push_back(in.mousePosition());
        if (in.GetMouseButtonUp())
            ups.push_back(in.mousePosition());
        backs += in.BackPressed();
        text += in.TextThisFrame();
        keys.insert(keys.end(), in.KeysThisFrame().begin(), in.KeysThisFrame().end());
    }
};

class GameWindowTest : public ::testing::Test {
  protected:
    // The driver variables are set before any window is opened, because SDL picks its drivers when
    // it initialises. The last argument of 1 replaces a value already in the environment, so the
    // tests do not open a real window on a desktop.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running side by side out of each other's folder.
        // Only the path is built here; the folder itself is not created.
        dir_ = std::filesystem::temp_directory_path() /
               ("bonbrio_window_test_" + std::to_string(getpid()));
        InstallEngine(world_, {});
        log_ = world_.CreateObject("Log")->AddComponent<InputLog>();
    }
    void TearDown() override {
        // The window goes before its screenshot folder. The error_code overload then keeps a
        // failed removal from throwing out of the teardown.
        window_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Open(int w, int h, const std::string& icon = "") {
        WindowOptions o;
        o.iconFile = icon;
        o.width = w;
        o.height = h;
        o.screenshotDir = dir_.string();
        std::string error;
        window_ = GameWindow::Open(world_, o, error);
        ASSERT_TRUE(window_) << error;
        window_->Frame(1.0f / 60);  // starts the components
    }
    // Takes window coordinates with y counted from the top. SDL_PushEvent copies the event into
    // the queue, so the local may go out of scope, and the press is seen only when a later frame
    // reads the queue.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        SDL_PushEvent(&e);
    }
    // Touch positions are fractions of the window from 0 to 1, again with y from the top, unlike
    // the mouse's whole coordinates.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            window_->Frame(1.0f / 60);
    }

    // Declared before window_, so it is destroyed after the window that was opened on it. log_ is
    // a plain pointer to a component made through this world and must not outlive it.
    World world_;
    InputLog* log_ = nullptr;
    std::unique_ptr<GameWindow> window_;
    std::filesystem::path dir_;
};

TEST_F(GameWindowTest, TheScreenIsTheLetterboxedAreaAndClicksLandInItWithYUp) {
    Open(1080, 960);  // a landscape window: the portrait area sits in the middle
    // A 960-high window gives a 540-wide area, which leaves (1080 - 540) / 2 = 270 on each side.
    EXPECT_EQ(window_->area(), (PixelRect{270, 0, 540, 960}));
    EXPECT_EQ(world_.screen().width, 540);
    EXPECT_EQ(world_.screen().height, 960);

    Mouse(SDL_MOUSEBUTTONDOWN, 270 + 100, 960 - 200);  // 100 right, 200 up from the corner
    Mouse(SDL_MOUSEBUTTONUP, 270 + 110, 960 - 210);
    Frames(2);
    ASSERT_EQ(log_->downs.size(), 1u);
    EXPECT_EQ(log_->downs[0], (Vec2{100, 200}));
    ASSERT_EQ(log_->ups.size(), 1u);
    EXPECT_EQ(log_->ups[0], (Vec2{110, 210}));

    // A press on a bar is no press; its release is not a release either.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 480);
    // x = 100 is left of the area's edge at 270. The totals below therefore stay at 1 from the
    // earlier click.
    Mouse(SDL_MOUSEBUTTONUP, 100, 480);
    Frames(2);
    EXPECT_EQ(log_->downs.size(), 1u);
    EXPECT_EQ(log_->ups.size(), 1u);
}

TEST_F(GameWindowTest, TheFirstTouchDrivesThePointerAndTouchMiceAreIgnored) {
    Open(540, 960);
    // 0.5 * 540 = 270 across and 0.25 * 960 = 240 from the top, which is 960 - 240 = 720 with y
    // up.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                  // a second finger: ignored
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
    Frames(1);
    // The second finger lifts first, while the first is still down. If it counted, a release at
    // (54, 864) would be logged before the real one.
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    Frames(2);
    ASSERT_EQ(log_->downs.size(), 1u);
    EXPECT_EQ(log_->downs[0], (Vec2{270, 720}));
    ASSERT_EQ(log_->ups.size(), 1u);
    EXPECT_EQ(log_->ups[0], (Vec2{270, 240}));
}

TEST_F(GameWindowTest, KeysBecomeBackTextAndEditingKeys) {
    Open(540, 960);
    // Escape gets a frame to itself, so the two back presses fall in different frames and add up
    // to 2.
    Key(SDLK_ESCAPE);
    Frames(1);
    Key(SDLK_AC_BACK);  // the phone's back key
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    Key(SDLK_LEFT);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "gum");
    SDL_PushEvent(&t);
    Frames(2);
    EXPECT_EQ(log_->backs, 2);
    EXPECT_EQ(log_->text, "gum");
    // Editing keys keep the order they were pushed in, and neither back key appears among them.
    EXPECT_EQ(log_->keys, (std::vector<int>{Input::Backspace, Input::Enter, Input::Left}));
}

TEST_F(GameWindowTest, F12WritesTheFrameAsAPngInTheScreenshotFolder) {
    Open(540, 960);
    Key(SDLK_F12);
    Frames(1);
    ASSERT_FALSE(window_->lastScreenshot().empty());
    EXPECT_EQ(std::filesystem::path(window_->lastScreenshot()).parent_path(), dir_);
    SDL_Surface* png = IMG_Load(window_->lastScreenshot().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
    // The player sees that it happened and where it went.
    EXPECT_EQ(window_->notice(),
              "Screenshot saved: " +
                  std::filesystem::path(window_->lastScreenshot()).filename().string());
}

TEST_F(GameWindowTest, MinimisingPausesTheAppAndRestoringResumesIt) {
    Open(540, 960);
    // Pushes only the notification SDL would send; the window itself is not minimised.
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    window(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(world_.applicationPaused());
    window(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(world_.applicationPaused());
}

TEST_F(GameWindowTest, GoingToTheBackgroundMinimisesOnlyWhileTheWindowIsOpen) {
    Open(540, 960);
    EXPECT_TRUE(MoveAppToBackground());
    Frames(1);
    window_.reset();
    // Capturing starts after the window is closed, so the single line expected comes from the
    // refused call alone.
    LogCapture log;
    EXPECT_FALSE(MoveAppToBackground()) << "a closed window is not asked any more";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(GameWindowTest, TheIconIsTheGamesPictureAndAMissingOneIsOnlyLogged) {
    {
        LogCapture log;
        Open(540, 960, std::string(BONBRIO_RESOURCE_DIR) + "/Sprites/UI/app_icon.svg");
        EXPECT_FALSE(log.Contains("icon")) << "the picture loads";
    }
    LogCapture log;
    // The new window is opened before the assignment in Open destroys the previous one, so both
    // exist for a moment. The icon path cannot exist, since nothing in this test creates dir_.
    Open(540, 960, (dir_ / "no-icon.svg").string());
    EXPECT_TRUE(log.Contains("cannot load the icon")) << "the window opens without it";
}

TEST_F(GameWindowTest, ClosingTheWindowEndsTheRun) {
    Open(540, 960);
    SDL_Event q{};
    q.type = SDL_QUIT;
    // The quit event must be queued before Run, which would otherwise have nothing to end it.
    SDL_PushEvent(&q);
    EXPECT_EQ(window_->Run(), 0);
    EXPECT_TRUE(window_->quitRequested());
}

}  // namespace
}  // namespace platform::sdl
