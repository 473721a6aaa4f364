// The map's panels drawn offscreen, for a person to look at: every screen and both side-panel
// pages on a phone's 540 x 960 and letterboxed in a 1280 x 720 window, written as PNG files
// into the build tree's screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/offscreen.h"
#include "support/game_screenshot.h"
#include "support/menu_fixture.h"

namespace bonbrio::testing {
namespace {

// The size is that of the whole picture in pixels, bars included; the name becomes the last part
// of the file name, as in "menu-map-phone".
struct Window {
    const char* name;
    int width, height;
};

const Window kWindows[] = {{"phone", 540, 960}, {"desktop", 1280, 720}};

// Draws the world into the window's game area and checks the picture is no blank.
void Shoot(MenuFixture& menu, const Window& window, const std::string& name) {
    const std::string file = std::string("menu-") + name + "-" + window.name;
    const PictureFacts facts =
        ShootDrawList(menu.run().BuildDrawList(), window.width, window.height, file);
    // A blank or nearly blank picture has few colours, so it fails here. The check does not stop
    // the test, so the remaining pictures are still drawn.
    EXPECT_GT(facts.distinctColours, 150) << file << " looks blank";
}

// One picture to take. The options hold what must be stored or installed before the world is
// built; show then acts on the finished map to bring up the panel.
struct Picture {
    const char* name;
    MenuOptions options;
    std::function<void(MenuFixture&)> show;
};

// The field is activated first so that it is the one receiving the typed text, and the step runs a
// frame for the text to arrive. Without the activation the text would have no field to go to.
void Type(MenuFixture& menu, platform::InputField& field, const std::string& text) {
    field.ActivateInputField();
    menu.run().Text(text);
    menu.run().Step();
}

// Entries that call social() all set socialProvider, and a new one that does so should too.
// "facebook-failed" leaves it out on purpose, so its login has no provider to answer it.
const Picture kPictures[] = {
    {"map", {}, [](MenuFixture&) {}},
    {"settings",
     {.storedBools = {{"notification_on", false}}},
     [](MenuFixture& m) { m.panels().ButtonSettings(); }},
    {"support",
     {},
     [](MenuFixture& m) {
         m.panels().ButtonSettingsSupport();
         m.RunFor(1);
         Type(m, *m.panels().supportReplyEmail, "mia@example.org");
         Type(m, *m.panels().supportMessage,
              "The wheel did not turn after I watched a video. It happened twice on level 12.");
     }},
    {"support-empty", {}, [](MenuFixture& m) { m.panels().ButtonSettingsSupport(); }},
    {"rate",
     {.storedInts = {{"active_level", 6}}},
     [](MenuFixture& m) {
         m.RunFor(1);
         m.panels().ButtonRate12345stars(3);
     }},
    {"facebook-account",
     {.socialProvider = true},
     [](MenuFixture& m) {
         m.social()->SetLoggedIn(true);
         m.settings().SetFacebookInfo("Mia Sugarplum", "42");
         m.panels().ButtonFacebookLogin();
     }},
    {"facebook-connected",
     {.socialProvider = true},
     [](MenuFixture& m) {
         m.social()->SetLoggedIn(true);
         m.panels().CheckFacebookLoggedIn(true);
     }},
    {"facebook-failed", {}, [](MenuFixture& m) { m.panels().ButtonFacebookLogin(); }},
    {"side-friends", {}, [](MenuFixture& m) { m.side().OpenPanel(0); }},
    {"side-friends-logged-in",
     {.socialProvider = true},
     [](MenuFixture& m) {
         m.social()->SetLoggedIn(true);
         m.settings().SetFacebookInfo("Mia Sugarplum", "42");
         m.panels().CheckFacebookLoggedIn(false);
         m.side().OpenPanel(0);
     }},
    {"side-settings",
     {.storedBools = {{"music_on", false}}},
     [](MenuFixture& m) { m.side().OpenPanel(1); }},
};

TEST(MenuPanelsScreenshot, EveryPanelOnAPhoneAndInAWideWindow) {
    for (const Window& window : kWindows)
        for (const Picture& picture : kPictures) {
            // A copy, because the table is walked once per window and the options are moved into
            // the fixture below.
            MenuOptions options = picture.options;
            // The menu is laid out for the game's area inside the window, while Shoot gets the
            // full window size and so draws the bars too. Both sizes must be set before the
            // fixture is built.
            options.screenWidth = platform::sdl::FitCanvas(window.width, window.height).w;
            options.screenHeight = platform::sdl::FitCanvas(window.width, window.height).h;
            MenuFixture menu(std::move(options));
            {
                // Makes this menu's world the current one while show calls the panels directly.
                // Each picture has a fresh fixture, so no panel or setting carries over from the
                // one before.
                platform::WorldScope scope(menu.world());
                picture.show(menu);
            }
            menu.RunFor(1.2);  // every slide has ended
            Shoot(menu, window, picture.name);
        }
}

}  // namespace
}  // namespace bonbrio::testing

#endif  // BONBRIO_HAS_SDL
