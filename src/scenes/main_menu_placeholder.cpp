/*
 * Puts a plain menu on one canvas and starts a level from its play button. Registration hands the
 * scene table a builder; when that builder runs, it reads the coin count and asks PlaceholderLevel
 * once which level to offer. The press then starts that same level through StartLevel. Both texts
 * are therefore snapshots from the moment of building.
 */
#include "scenes/main_menu_placeholder.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"
#include "scenes/game_setup.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"
#include "scenes/map_decorations.h"
#include "scenes/terms_screen.h"

namespace bonbrio::scenes {

using platform::Color;
using platform::GameObject;

namespace {

void BuildMainMenuPlaceholder(platform::World& world) {
    GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<platform::Camera>()->backgroundColor = Color::Hex(0x3a1a6a);

    platform::Canvas* sceneCanvas = kit::CreateSceneCanvas(world);
    GameObject* canvas = sceneCanvas->gameObject();
    kit::UiImage(canvas, "Background", "Sprites/UI/splash-background", {0, 0}, {0, 0},
                 kit::Anchor::Stretch());
    AddMapDecorations(canvas, sceneCanvas->size());
    kit::UiImage(canvas, "Logo", "Sprites/UI/logo", {0, 470}, {640, 400});
    kit::UiText(canvas, "Title", "Bonbrio", {0, 200}, {900, 160},
                {.fontSize = 130, .color = Color::Hex(0xffd23f)});

    GameObject* balance =
        kit::UiImage(canvas, "Balance", "Sprites/UI/balance-pill", {0, 20}, {320, 96})
            ->gameObject();
    kit::UiImage(balance, "Coin", "Sprites/UI/coin", {-118, 4}, {84, 84});
    const UserSettings* settings = UserSettings::Instance(world);
    kit::UiText(balance, "CoinText", std::to_string(settings ? settings->GetCoinCount() : 0),
                {30, 2}, {220, 80}, {52});

    // Read before the press can clear the continue flag, and captured by value, so the caption and
    // the level started agree.
    const int level = PlaceholderLevel();
    platform::World* w = &world;
    kit::UiButton(
        canvas, "ButtonPlay", "Sprites/UI/button-green", {0, -220}, {560, 200},
        [w, level] {
            if (GameController* run = GameController::Instance(*w))
                run->ResetContinuePressed();
            // A failed start is only logged, and the menu stays as it is.
            if (!StartLevel(*w, level))
                platform::Log("MainMenu: level " + std::to_string(level) + " could not start");
        },
        "Play Level " + std::to_string(level));
    BuildTermsScreen(canvas);
}

}  // namespace

// With continue pressed and ContinueLevel 8 this gives 8; without it and with ActiveLevel 7 it
// gives 7. A missing controller or a level of 0 or less falls through to the stored level, then to
// the default.
int PlaceholderLevel() {
    const GameController* run = GameController::Instance();
    int level = 0;
    if (run)
        level = run->ContinuePressed() ? run->ContinueLevel() : run->ActiveLevel();
    if (level <= 0)
        if (const UserSettings* settings = UserSettings::Instance())
            level = settings->GetActiveLevel();
    return level > 0 ? level : UserSettings::kDefaultActiveLevel;
}

void RegisterMainMenuPlaceholder(platform::World& world) {
    if (!world.scenes().Has(kMainMenuSceneName))
        world.scenes().Register(kMainMenuSceneName, &BuildMainMenuPlaceholder);
}

}  // namespace bonbrio::scenes
