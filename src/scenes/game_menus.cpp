/*
 * Creates interface objects in code and ties them to the controllers that run them. Each builder
 * works under the canvas it is given, binds its buttons to UIGameScene handlers through Call, and
 * leaves whatever must later be shown or changed in fields of UIGameScene or
 * RequirementsController. The settings menu and quit screen end up inactive, so those fields are
 * the way to show them. The intro card stays active and starts with zero opacity instead, until
 * its clips bring it in and take it out again.
 */
#include "scenes/game_menus.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/constants.h"
#include "goals/requirements_controller.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "progress/level_starting_screen_script.h"
#include "progress/ui_game_scene.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/row_layout.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"
#include "scenes/store_screen.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::Color;
using platform::FloatKey;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using platform::VectorKey;

using kit::Anchor;
using kit::UiButton;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;

namespace {

using kit::kGold;
using kit::kInk;
const Anchor kTopLeft = Anchor::Point(0, 1);

// The gear in the top left corner of the top bar, beside the score, and the menu that drops
// from it over the board's left side.
constexpr Vec2 kGearAt{66, -70};
constexpr float kGearSize = 100;
// Where the tray's top centre goes, from the top left corner. The tray is 160 wide and 480 high,
// so it spans x 12 to 172 and hangs from 128 down to 608 below the top edge.
constexpr Vec2 kTrayTop{92, -128};

// Binds a UIGameScene handler to a button. The closure keeps a Ref and tests it at each press, so
// a press that comes when the Ref is empty does nothing.
std::function<void()> Call(UIGameScene* ui, void (UIGameScene::*handler)()) {
    return [screens = Ref<UIGameScene>(ui), handler] {
        if (screens)
            (screens.get()->*handler)();
    };
}

// Keys that follow `ease` from `from` to `to` between two times, close enough for the eye.
std::vector<FloatKey> Eased(float t0, float t1, float from, float to, platform::Ease ease) {
    // Eight steps give nine keys. For 0 to 1 over 0.3 s with OutQuart, the middle key falls at
    // 0.15 s with 1 - 0.5^4 = 0.9375.
    constexpr int kSteps = 8;
    std::vector<FloatKey> keys;
    // The end is included so that the last key sits at t1; stopping one short would leave the
    // motion unfinished.
    for (int i = 0; i <= kSteps; ++i) {
        // Without the cast this would be integer division, 0 for each step but the last.
        const float u = static_cast<float>(i) / kSteps;
        keys.push_back({t0 + (t1 - t0) * u, from + (to - from) * platform::EaseValue(ease, u)});
    }
    return keys;
}

// A position key sets the whole vector, so the fixed y has to be repeated in each key.
std::vector<VectorKey> EasedX(float t0, float t1, float from, float to, float y,
                              platform::Ease ease) {
    std::vector<VectorKey> keys;
    for (const FloatKey& k : Eased(t0, t1, from, to, ease))
        keys.push_back({k.time, {k.value, y, 0}});
    return keys;
}

}  // namespace

void BuildSettingsButton(GameObject* canvas, UIGameScene* ui) {
    UiButton(canvas, "ButtonSettings", "Sprites/UI/button-settings", kGearAt,
             {kGearSize, kGearSize}, Call(ui, &UIGameScene::ButtonSettings), "", kTopLeft);
}

// Children go in from back to front: the full-screen close button, the gear, the tray. Were the
// close button added later, it would lie over the others and take their taps.
void BuildSettingsMenu(GameObject* canvas, UIGameScene* ui) {
    GameObject* menu = UiObject(canvas, "SettingsMenu", {0, 0}, {0, 0}, Anchor::Stretch());
    // The whole screen around the menu closes it, and keeps the tap from the board.
    platform::Button* outside =
        UiButton(menu, "ButtonCloseSettings", "", {0, 0}, {0, 0},
                 Call(ui, &UIGameScene::ButtonCloseSettings), "", Anchor::Stretch());
    // The dimming is this button's own image, so the area that darkens is also the area that
    // closes the menu.
    outside->gameObject()->GetComponent<platform::Image>()->color = Color::Black().WithAlpha(0.2f);
    // The gear stays where it was, drawn over the dimming, so the menu is seen to come from it.
    UiButton(menu, "ButtonSettings", "Sprites/UI/button-settings", kGearAt, {kGearSize, kGearSize},
             Call(ui, &UIGameScene::ButtonSettings), "", kTopLeft);
    GameObject* tray =
        UiImage(menu, "BG", "Sprites/UI/menu-tray", {0, 0}, {160, 480}, kTopLeft, true)
            ->gameObject();
    platform::Button* music =
        UiButton(tray, "ButtonSettingsMusic", "Sprites/UI/switch-music-on", {0, 150}, {116, 116},
                 Call(ui, &UIGameScene::ButtonSettingsMusic));
    platform::Button* sound =
        UiButton(tray, "ButtonSettingsSFX", "Sprites/UI/switch-sound-on", {0, 10}, {116, 116},
                 Call(ui, &UIGameScene::ButtonSettingsSFX));
    UiButton(tray, "ButtonSettingsExit", "Sprites/UI/button-exit", {0, -140}, {116, 116},
             Call(ui, &UIGameScene::ButtonSettingsExit));
    // It drops from the gear each time it opens.
    tray->GetComponent<platform::RectTransform>()->SetPivot({0.5f, 1});
    // Set after the pivot, since it now places the tray's top edge. That edge also stays fixed
    // under the scaling below, so the tray unrolls downwards.
    tray->GetComponent<platform::RectTransform>()->SetAnchoredPosition(kTrayTop);
    AnimationClip pop("pop", 0.3f);
    // From 64 by 96 units the tray overshoots to about 170 by 518 at 0.18 s, then settles at 160
    // by 480.
    pop.Scale("", {{0, {0.4f, 0.2f, 1}},
                   {0.18f, {1.06f, 1.08f, 1}, platform::KeyCurve::Smooth},
                   {0.3f, {1, 1, 1}}});
    kit::PlayWhenShown(tray, std::move(pop));

    platform::Resources& pictures = platform::GetResources();
    // Each switch's image goes to the UI with both of its pictures, so its state can be shown by
    // swapping the sprite. The buttons are built showing "on"; a setting that is off has to be
    // applied afterwards.
    ui->musicButtonImage = music->gameObject()->GetComponent<platform::Image>();
    ui->sfxButtonImage = sound->gameObject()->GetComponent<platform::Image>();
    ui->musicOn = pictures.LoadSprite("Sprites/UI/switch-music-on");
    ui->musicOff = pictures.LoadSprite("Sprites/UI/switch-music-off");
    ui->volumeOn = pictures.LoadSprite("Sprites/UI/switch-sound-on");
    ui->volumeOff = pictures.LoadSprite("Sprites/UI/switch-sound-off");
    // Only the root is switched off. The tray stays active under it, so activating settingsMenu
    // shows everything and starts the pop.
    menu->SetActive(false);
    ui->settingsMenu = menu;
}

// Contents go on the panel, while the root, which holds the dimming too, is what gets hidden and
// handed to the UI.
void BuildQuitScreen(GameObject* canvas, UIGameScene* ui) {
    const auto [quit, panel] =
        kit::UiPanel(canvas, "QuitScreen",
                     {"Sprites/UI/overlay", "Sprites/UI/panel-small", {880, 640}, {0, 500}});
    UiText(panel, "Title", "Quit Level?", {0, 190}, {800, 110}, {84, kGold});
    UiText(panel, "Line", "Leave now and this try is lost.", {0, 80}, {760, 70}, {42, kInk});
    UiButton(panel, "ButtonQuitScreenPlayOn", "Sprites/UI/button-green", {-200, -110}, {360, 150},
             Call(ui, &UIGameScene::ButtonQuitScreenPlayOn), "Play On");
    UiButton(panel, "ButtonQuitScreenQuitGame", "Sprites/UI/button-pink", {200, -110}, {360, 150},
             Call(ui, &UIGameScene::ButtonQuitScreenQuitGame), "Quit");
    quit->SetActive(false);
    ui->quitScreen = quit;
}

// The clips address the overlay and the panel by name, so both objects must keep the kit's names
// directly under the card.
void BuildIntroCard(GameObject* canvas, RequirementsController* goals) {
    GameObject* card = UiObject(canvas, "LevelStartingScreen", {0, 0}, {0, 0}, Anchor::Stretch());
    // A card going by: every tap reaches the board under it.
    card->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
    UiImage(card, kit::kOverlayName, "Sprites/UI/overlay", {0, 0}, {0, 0}, Anchor::Stretch())
        ->color = Color::Black().WithAlpha(0);
    constexpr float kCardY = 120;
    GameObject* bg = UiObject(card, kit::kPanelName, {-1500, kCardY}, {960, 432});
    bg->AddComponent<platform::CanvasGroup>()->alpha = 0;
    bg->AddComponent<platform::Image>()->sprite =
        platform::GetResources().LoadSprite("Sprites/UI/intro-card");
    bg->GetComponent<platform::Image>()->raycastTarget = false;
    // Read once, here, so the active level must be set before the scene is built.
    UiText(bg, "LevelText", "Level " + std::to_string(Constants::ActiveLevel()), {0, 120},
           {860, 110}, {80, kGold});
    GameObject* row = UiObject(bg, "Goals", {0, -50}, {860, 200});
    row->AddComponent<kit::CentredRow>()->spacing = 180;
    std::vector<Ref<platform::Image>> icons;
    for (int i = 0; i < 4; ++i) {
        platform::Image* icon = UiImage(row, "Goal" + std::to_string(i), "", {0, 20}, {120, 120});
        UiText(icon->gameObject(), "Text", "", {0, -84}, {160, 56}, {48});
        icon->gameObject()->SetActive(false);
        icons.emplace_back(icon);
    }
    goals->startScreenReqImages = icons;

    using platform::Ease;
    // OutQuart brings the card in fast and lets it settle: halfway, at 0.3 s, it is already at x
    // -93.75.
    AnimationClip in(LevelStartingScreenScript::kInClip, 0.6f);
    in.Opacity(kit::kOverlayName, {{0, 0}, {0.5f, 0.4f}})
        .Opacity(kit::kPanelName, Eased(0, 0.3f, 0, 1, Ease::OutQuart))
        .Position(kit::kPanelName, EasedX(0, 0.6f, -1500, 0, kCardY, Ease::OutQuart));
    // Starts from the values the first clip ends on (overlay 0.4, panel opaque, x 0), so nothing
    // jumps between the two. InQuart mirrors the entry: at 0.3 s the card has moved only 93.75
    // units.
    AnimationClip out(LevelStartingScreenScript::kOutClip, 0.6f);
    std::vector<FloatKey> fade = Eased(0.3f, 0.6f, 1, 0, Ease::InQuart);
    // The eased keys begin at 0.3 s; this one holds the panel opaque from the clip's start until
    // then.
    fade.insert(fade.begin(), {0, 1});
    out.Opacity(kit::kOverlayName, {{0, 0.4f}, {0.5f, 0}})
        .Opacity(kit::kPanelName, fade)
        .Position(kit::kPanelName, EasedX(0, 0.6f, 0, 1500, kCardY, Ease::InQuart));
    auto* player = card->AddComponent<platform::AnimationPlayer>();
    player->AddClip(std::move(in));
    player->AddClip(std::move(out));
    // Added last, when the player and both clips are already on the card.
    card->AddComponent<LevelStartingScreenScript>();
}

void BuildGameStore(GameObject* canvas, UIGameScene* ui) {
    const StoreScreen store = BuildStoreScreen(canvas);
    ui->iapScreen = store.screen;
    ui->iapCoinText = store.coinText;
}

}  // namespace bonbrio::scenes
