// The desktop account service's dialogs over the game, drawn offscreen for a person to look at
// in a phone's portrait window and in a landscape desktop window (the game letterboxed).

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/offscreen.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/desktop_social.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Draws the game into a window of w x h pixels and writes it as <name>.png; false when nothing
// could be drawn. The share of the commonest colour tells a drawn dialog from a blank.
double Shoot(GameFixture& game, int w, int h, const std::string& name) {
    auto target = platform::sdl::OffscreenTarget::Create(w, h);
    EXPECT_TRUE(target) << name;
    if (!target)
        return 1;
    const platform::sdl::PixelRect area = platform::sdl::FitCanvas(w, h);
    platform::sdl::FrameRenderer renderer(target->renderer());
    renderer.Draw(game.run().BuildDrawList(), area.w, area.h, area);
    const std::filesystem::path dir = std::filesystem::path(BONBRIO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target->SavePng((dir / (name + ".png")).string())) << name;
    SDL_Surface* s = target->ReadPixels();
    if (!s)
        return 1;
    int same = 0, total = 0;
    const auto* first = static_cast<const Uint8*>(s->pixels) + (h / 2) * s->pitch + (w / 2) * 4;
    for (int y = area.y; y < area.y + area.h; y += 4)
        for (int x = area.x; x < area.x + area.w; x += 4, ++total) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            same += p[0] == first[0] && p[1] == first[1] && p[2] == first[2];
        }
    SDL_FreeSurface(s);
    return total ? static_cast<double>(same) / total : 1;
}

TEST(SocialScreenshot, LoginDialogAndFriendPickerInPortraitAndLandscape) {
    const struct {
        int w, h;
        const char* suffix;
    } windows[] = {{540, 960, "540x960"}, {1280, 720, "1280x720"}};
    for (const auto& window : windows) {
        GameOptions options;
        const platform::sdl::PixelRect area = platform::sdl::FitCanvas(window.w, window.h);
        options.screenWidth = area.w;
        options.screenHeight = area.h;
        GameFixture game(NoGroups(), options);
        platform::World& w = game.world();
        auto& social = platform::InstallService<platform::SocialService>(
            w, std::make_unique<DesktopSocial>(w, "", "123456789"));
        game.RunFor(2.5);
        social.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, {});
        game.RunFor(0.2);
        EXPECT_LT(Shoot(game, window.w, window.h, std::string("social-login-") + window.suffix),
                  0.5);
        ASSERT_TRUE(game.Press("ButtonSocialLogIn"));
        game.RunFor(0.2);
        social.AppRequest("Come play this great game!", {});
        game.RunFor(0.2);
        ASSERT_TRUE(game.Press("ButtonSocialFriend1"));
        ASSERT_TRUE(game.Press("ButtonSocialFriend4"));
        game.RunFor(0.2);
        EXPECT_LT(
            Shoot(game, window.w, window.h, std::string("social-friend-picker-") + window.suffix),
            0.5);
    }
}

}  // namespace
}  // namespace bonbrio::testing
#endif
