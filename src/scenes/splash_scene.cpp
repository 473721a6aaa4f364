/*
 * Builds the opening scene in one pass: a tagged camera, a canvas with the background, logo and
 * loading bar, and last a separate object that carries SplashScript. Canvas children are created
 * from back to front, so the background has to come first. The function only lays things out; the
 * script gets a reference to the bar's fill picture.
 */
#include "scenes/splash_scene.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "presentation/splash_script.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::Color;
using platform::GameObject;

void BuildSplashScene(platform::World& world) {
    GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<platform::Camera>()->backgroundColor = Color::Hex(0xb27ae8);

    // Laid out to fit a landscape window's 1080 canvas units of height as well as a phone's.
    GameObject* canvas = kit::CreateSceneCanvas(world)->gameObject();
    kit::UiImage(canvas, "Background", "Sprites/UI/splash-background", {0, 0}, {0, 0},
                 kit::Anchor::Stretch());
    // Mark and Title are placed relative to this holder, so moving it moves both. The mark's top
    // lies at 110 + 150 + 150 = 410 and the loading text ends at -425, within the 540 units either
    // side of the middle.
    GameObject* logo = kit::UiObject(canvas, "Logo", {0, 110}, {960, 620});
    kit::UiImage(logo, "Mark", "Sprites/UI/logo", {0, 150}, {480, 300});
    kit::UiImage(logo, "Title", "Sprites/UI/logo-bonbrio", {0, -120}, {900, 285});

    GameObject* bar =
        kit::UiImage(canvas, "LoadingBar", "Sprites/UI/loading-bar", {0, -300}, {640, 96})
            ->gameObject();
    // A child of the bar, so it follows it; 600 by 60 inside 640 by 96 leaves a rim of 20 units at
    // the sides and 18 above and below.
    platform::Image* fill =
        kit::UiImage(bar, "Fill", "Sprites/UI/loading-bar-fill", {0, 0}, {600, 60});
    kit::UiText(canvas, "LoadingText", "Loading...", {0, -390}, {640, 70}, {.fontSize = 46});

    auto* splash = world.CreateObject("Splash")->AddComponent<SplashScript>();
    splash->loadingBarFill = platform::Ref<platform::Image>(fill);
}

}  // namespace bonbrio::scenes
