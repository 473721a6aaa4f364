/*
 * Assembles the main menu in one pass: camera and scenery in world space, then a canvas with the
 * level map, HUD, start screen, store, loading screen, panels and terms. The builders share a
 * MainMenuScene record and the UIMainMenu component: they store the objects they make there, and
 * button handlers call back into UIMainMenu or the social controller. The order of the calls
 * matters twice over, since later siblings on the canvas draw over earlier ones, and
 * AttachMenuPanels needs the slots, coin bar and controller made before it. The map's layout comes
 * from RoadX and LevelSpot, which place levels, decorations and the avatar on one sine curve.
 */
#include "scenes/main_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "menu/avatar_script.h"
#include "menu/background_position_script.h"
#include "menu/level_button_script.h"
#include "menu/menu_panels.h"
#include "menu/scroll_view_script.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_side_panel.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/fit.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/row_layout.h"
#include "scenes/kit/widgets.h"
#include "scenes/map_decorations.h"
#include "scenes/menu_panels.h"
#include "scenes/reward_screens.h"
#include "scenes/store_screen.h"
#include "scenes/terms_screen.h"
#include "scenes/tutorial_screens.h"
#include "services/facebook_controller.h"
#include "tutorials/tutorial_mainmenu.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::Color;
using platform::GameObject;
using platform::KeyCurve;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;
using platform::World;

using kit::Anchor;
using kit::UiButton;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;

namespace {

using kit::kGold;
using kit::kInk;

// The road repeats every tile: its centre line, in canvas units from the map's middle.
constexpr float kTileHeight = 1920;
// A button on a bend reaches 290 + 80 = 370 units from the middle, well within the 540 of half the
// map's width.
constexpr float kRoadSwing = 290;
constexpr Vec2 kButtonSize{160, 176};

// Six levels per tile, where the road is at sin = ±1 and ±0.33, the first on the left bend:
// each level then stands at least 190 units beside the next, so the avatar over a level
// (200 wide) never hides the next button (160 wide).
constexpr int kLevelsPerTile = 6;
// Puts the middle levels 290 * 0.3276 = 95 units from the centre line, so neighbours are 195 or
// 190 apart sideways. The avatar and a button need 100 + 80 = 180, which leaves little slack if
// the swing or either width changes.
constexpr float kSideLevelSin = 0.3276f;
// Rounds up: with 160 levels, 159 / 6 is 26, plus 1 makes 27 tiles.
constexpr int kTiles = (kMapLevels - 1) / kLevelsPerTile + 1;  // the last one holds level 160

// The backdrop behind the map: ten screens of scenery in world units, bottom first.
constexpr int kBackdropTiles = 10;
constexpr float kBackdropTileHeight = 10;
constexpr int kBackdropZones = 5;

constexpr float kTurn = 2 * 3.14159265f;

// The minus sign makes the road swing left first: -290 at y = 480, back to the middle at 960, 290
// at 1440. Since it repeats every kTileHeight, one road picture fits each tile.
float RoadX(float y) {
    return -kRoadSwing * std::sin(kTurn * y / kTileHeight);
}

// Where level `level` (from 1) stands on the road; past kMapLevels it gives where the road
// would carry on, for the decorations.
Vec2 LevelSpot(int level) {
    const float side = std::asin(kSideLevelSin) / kTurn;  // phase of the middle levels
    // Fractions of a tile at which the six levels stand. Levels 1 to 6 come out at about y = 480,
    // 858, 1062, 1440, 1818 and 2022, with x = -290, -95, 95, 290, 95 and -95. The last phase
    // exceeds 1, so the sixth level already lies on the next tile's road.
    const std::array<float, kLevelsPerTile> phase = {0.25f, 0.5f - side, 0.5f + side,
                                                     0.75f, 1 - side,    1 + side};
    // The added six keeps the division and remainder non-negative down to level -5; a lower level
    // would index outside the array. Level 0 gives i = 5, so tile -1 with the last phase, about y
    // = 102.
    const int i = level - 1 + kLevelsPerTile;  // level 0 and below are the road before level 1
    const float y = kTileHeight * (static_cast<float>(i / kLevelsPerTile - 1) +
                                   phase[static_cast<std::size_t>(i % kLevelsPerTile)]);
    return {RoadX(y), y};
}

// Beside the road, on the side with more room: the x whose nearest stretch of road is furthest.
float BesideRoad(float y) {
    // Tries four fixed spots, two on either side. For y = 480 the road bends left and comes no
    // nearer than x = -191 within 260 units up or down, so 430 wins with 621 units of room. The
    // starting room of -1 lets the first spot be accepted, and on an exact tie the earlier spot
    // stays.
    float best = 0, room = -1;
    for (float x : {-430.0f, -330.0f, 330.0f, 430.0f}) {
        float nearest = 1e9f;
        for (float dy = -260; dy <= 260; dy += 20)
            nearest = std::min(nearest, std::abs(RoadX(y + dy) - x));
        if (nearest > room) {
            room = nearest;
            best = x;
        }
    }
    return best;
}

void Camera(World& world) {
    GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<platform::Camera>();
    // The orthographic size is half the visible height, so the camera sees exactly one backdrop
    // tile from bottom to top.
    cam->orthographicSize = kBackdropTileHeight / 2;
    cam->backgroundColor = Color::Hex(0xbfeecf);

    // Scenery that slides down in step with the player's progress.
    GameObject* back = world.CreateObject("Background");
    const float aspect = static_cast<float>(world.screen().width) /
                         static_cast<float>(std::max(1, world.screen().height));
    // Never narrower than a 9:16 screen needs: 10 * 9 / 16 = 5.625 world units. A wider screen
    // takes its own width, and the max(1, ...) above keeps a height of 0 from dividing by zero.
    const float width = std::max(kBackdropTileHeight * aspect, kBackdropTileHeight * 9 / 16);
    for (int k = 0; k < kBackdropTiles; ++k) {
        GameObject* tile = world.CreateObject("Scenery" + std::to_string(k), back);
        tile->SetLocalPosition({0, kBackdropTileHeight * static_cast<float>(k), 50});
        auto* r = tile->AddComponent<platform::SpriteRenderer>();
        // Two tiles share a zone by integer division: tiles 0 and 1 use picture 1, tiles 8 and 9
        // picture 5. The cap keeps the number within the five pictures if more tiles are added.
        const int zone = std::min(kBackdropZones, k / 2 + 1);
        r->sprite =
            platform::GetResources().LoadSprite("Sprites/Map/map-backdrop-" + std::to_string(zone));
        // Tiles stack every kBackdropTileHeight: wide screens stretch them sideways only.
        r->size = {width, kBackdropTileHeight};
    }
    // Sits on the parent object, so moving that one object carries the whole stack of tiles.
    back->AddComponent<BackgroundPositionScript>();
}

// The pulsing ring behind the current level's button.
GameObject* CurrentLevelMarker(GameObject* content) {
    GameObject* o =
        UiObject(content, "ActiveLevelAnim", {0, 0}, {230, 230}, Anchor::Point(0.5f, 0));
    UiImage(o, "Glow", "Sprites/Map/level-current-glow", {0, 0}, {230, 230});
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    // The clip finds its target by the child's name, so "Glow" here and in UiImage above must stay
    // the same. First and last keys are equal, which lets the loop restart without a jump.
    AnimationClip pulse("pulse", 1.6f, true);
    pulse
        .Scale("Glow", {{0, {0.9f, 0.9f, 1}},
                        {0.8f, {1.08f, 1.08f, 1}, KeyCurve::Smooth},
                        {1.6f, {0.9f, 0.9f, 1}}})
        .Opacity("Glow", {{0, 0.75f}, {0.8f, 1}, {1.6f, 0.75f}});
    player->AddClip(std::move(pulse));
    player->SetAnimation(0, "pulse", true);
    return o;
}

void Decorations(GameObject* content) {
    // Runs one step past the last level, so the stretch of road after it is decorated as well;
    // LevelSpot accepts both that level and level 0.
    for (int level = 1; level <= kMapLevels + 1; ++level) {
        // Halfway between this level and the one before.
        const float y = (LevelSpot(level - 1).y + LevelSpot(level).y) / 2;
        const float x = BesideRoad(y);
        const std::string name = "Decoration" + std::to_string(level);
        const Anchor bottom = Anchor::Point(0.5f, 0);
        // The first matching rule wins, so the order matters: 10 also fits the candy cane and
        // lollipop rules but gets a mill. 20 and 60 get the bear, 40 and 80 the cupcake, 3 and 17
        // a cane, 1 and 4 a tree. Numbers that fit no rule, such as 2 and 5, leave the roadside
        // empty.
        if (level % 20 == 10) {
            AddMill(content, name, {x, y + 60}, bottom);
        } else if (level % 20 == 0) {
            AddCharacter(content, name,
                         level % 40 ? "Sprites/Map/gummy-bear" : "Sprites/Map/cupcake-friend",
                         {x, y}, bottom);
        } else if (level % 7 == 3) {
            UiImage(content, name, "Sprites/Map/candy-cane", {x, y}, {96, 192}, bottom);
        } else if (level % 3 == 1) {
            UiImage(content, name,
                    level % 2 ? "Sprites/Map/lollipop-tree-1" : "Sprites/Map/lollipop-tree-2",
                    {x, y}, {140, 224}, bottom);
        }
    }
}

struct Map {
    GameObject* view;
    GameObject* content;
};

Map BuildMap(GameObject* canvas, UIMainMenu* ui) {
    // The view takes drags and the wheel anywhere on the map.
    platform::Image* viewImage =
        UiImage(canvas, "MapView", "", {0, 0}, {0, 0}, Anchor::Stretch(), true);
    // Invisible but still a pointer target, which is what lets the view receive drags between the
    // buttons.
    viewImage->color = Color::Clear();
    GameObject* view = viewImage->gameObject();
    view->AddComponent<platform::RectMask>();
    GameObject* content =
        UiObject(view, "Content", {0, 0}, {1080, kTileHeight * kTiles}, Anchor::Point(0.5f, 0));
    auto* contentRect = content->GetComponent<platform::RectTransform>();
    // With the pivot and anchor at the bottom centre, the content's y = 0 is the bottom of the
    // map. LevelSpot's coordinates count from there, so the children below anchor at the same
    // point.
    contentRect->SetPivot({0.5f, 0});
    contentRect->SetAnchoredPosition({0, 0});

    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* script = view->AddComponent<ScrollViewScript>();
    script->scrollRect = scroll;
    script->_MaskTransform = view->GetComponent<platform::RectTransform>();

    // A tile is placed by its centre: tile 0 at y = 960 covers 0 to 1920, the range of one period
    // of RoadX.
    for (int k = 0; k < kTiles; ++k)
        UiImage(content, "Road" + std::to_string(k), "Sprites/Map/map-path",
                {0, kTileHeight * (static_cast<float>(k) + 0.5f)}, {1080, kTileHeight},
                Anchor::Point(0.5f, 0));
    Decorations(content);
    // Made before the buttons so that it draws behind them. There is a single marker, and the
    // level scripts below all hold the same one.
    GameObject* marker = CurrentLevelMarker(content);

    platform::Resources& res = platform::GetResources();
    platform::SpriteHandle locked = res.LoadSprite("Sprites/Map/level-button-locked");
    std::array<platform::SpriteHandle, 4> stars;
    for (int s = 0; s < 4; ++s)
        stars[s] = res.LoadSprite("Sprites/Map/level-button-stars-" + std::to_string(s));

    std::vector<LevelButtonScript*> buttons;
    // The handlers keep this reference rather than the bare pointer, so a press after the menu is
    // gone does nothing.
    Ref<UIMainMenu> menu(ui);
    for (int level = 1; level <= kMapLevels; ++level) {
        platform::Button* b = UiButton(
            content, "ButtonLevel", "Sprites/Map/level-button-locked", LevelSpot(level),
            kButtonSize,
            [menu, level] {
                if (menu)
                    menu->ButtonLevel(level);
            },
            "", Anchor::Point(0.5f, 0));
        b->handlerArg = level;
        // UiButton named the object after its handler, which is the same for the whole map; the
        // rename tells the levels apart. The handler stays bound as "ButtonLevel", with the level
        // as its argument.
        b->gameObject()->SetName("Level" + std::to_string(level));
        UiText(b->gameObject(), "Text", std::to_string(level), {0, 18}, {150, 90}, {56});
        auto* script = b->gameObject()->AddComponent<LevelButtonScript>();
        script->levelNo = level;
        script->notPassedSprite = locked;
        script->starSprites = stars;
        script->activeLevelAnim = marker;
        buttons.push_back(script);
    }

    // Above the buttons, so it stands in front of the level it waits over.
    GameObject* avatar = UiObject(content, "Avatar", LevelSpot(1) + Vec2{0, 210}, {200, 240},
                                  Anchor::Point(0.5f, 0));
    // The picture comes before the frame so that the frame's border draws over its edges.
    platform::Image* picture =
        UiImage(avatar, "Picture", AvatarScript::kDefaultPicture, {0, 24}, {146, 146});
    UiImage(avatar, "Frame", "Sprites/Map/avatar-frame", {0, 0}, {200, 240});
    // The profile picture of a logged-in player, in the same place; the social controller
    // shows one or the other.
    GameObject* profile = UiObject(avatar, "ProfilePicture", {0, 24}, {146, 146});
    auto* profileImage = profile->AddComponent<platform::RawImage>();
    profile->SetActive(false);
    auto* avatarScript = avatar->AddComponent<AvatarScript>();
    avatarScript->rt = avatar->GetComponent<platform::RectTransform>();
    // Lives on the canvas because BuildInviteCoinScreen later looks it up there; without it that
    // screen is not built.
    auto* social = canvas->AddComponent<FacebookController>();
    social->profilePictureRawImage = profileImage;
    social->girlAvatarPlaceHolder = picture;
    // A second pass, because the avatar has to be created after the buttons to draw in front of
    // them.
    for (LevelButtonScript* b : buttons)
        b->avatar = avatar;
    return {view, content};
}

// An empty place for a round button someone else builds.
GameObject* Slot(GameObject* canvas, const std::string& name, Vec2 at, Anchor anchor) {
    // Only the place is made here, early among the canvas's children. A button moved into it later
    // therefore draws with the HUD, under the screens, even though it was built along with them.
    return UiObject(canvas, name, at, {150, 150}, anchor);
}

void BuildHud(GameObject* canvas, UIMainMenu* ui, MainMenuScene& scene) {
    Ref<UIMainMenu> menu(ui);
    // AttachMenuPanels finds this object by the name "CoinBar" to hand it to the reward screens,
    // so a rename has to be made in both places.
    GameObject* coins = UiImage(canvas, "CoinBar", "Sprites/Map/coin-counter", {210, -95},
                                {360, 110}, Anchor::Point(0, 1))
                            ->gameObject();
    ui->coinText = UiText(coins, "CoinText", "0", {30, 4}, {200, 70}, {50});
    UiButton(coins, "ButtonIap", "Sprites/UI/button-plus", {200, 4}, {84, 84},
             kit::Calls(ui, &UIMainMenu::ButtonIap));

    scene.settingsButtonSlot = Slot(canvas, "SettingsButtonSlot", {-95, -95}, Anchor::Point(1, 1));
    scene.sidePanelButtonSlot =
        Slot(canvas, "SidePanelButtonSlot", {-255, -95}, Anchor::Point(1, 1));
    scene.candyWheelButtonSlot =
        Slot(canvas, "CandyWheelButtonSlot", {130, 180}, Anchor::Point(0, 0.5f));
    scene.starChestButtonSlot =
        Slot(canvas, "StarChestButtonSlot", {-130, 180}, Anchor::Point(1, 0.5f));

    platform::Button* play = UiButton(
        canvas, "ButtonLevel", "Sprites/UI/button-green", {0, 130}, {420, 160},
        [menu] {
            if (menu)
                menu->ButtonLevel(0);
        },
        "Play", Anchor::Point(0.5f, 0));
    // Zero is a number no map button passes, since levels count from 1. The handler and handlerArg
    // have to carry the same value.
    play->handlerArg = 0;
}

constexpr Vec2 kStartPanelSize{880, 1320};

void BuildStartScreen(GameObject* canvas, UIMainMenu* ui, MainMenuScene& scene) {
    Ref<UIMainMenu> menu(ui);
    auto call = [ui](void (UIMainMenu::*handler)()) { return kit::Calls(ui, handler); };
    const auto [screen, panel] = kit::UiPanel(
        canvas, "StartScreen",
        {"Sprites/UI/overlay", "Sprites/UI/panel", kStartPanelSize, {0, 0}, kit::Dimming::Always});
    // The ribbon and the close button stand out of the panel's top.
    kit::FitInside(panel, kStartPanelSize + Vec2{80, 180});
    UiImage(panel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 620}, {920, 230});
    ui->startScreenLevelText = UiText(panel, "LevelText", "Level 1", {0, 630}, {800, 110}, {80});
    UiButton(panel, "ButtonStartScreenX", "Sprites/UI/button-close", {390, 610}, {120, 120},
             call(&UIMainMenu::ButtonStartScreenX));

    const Vec2 starAt[3] = {{-220, 400}, {0, 440}, {220, 400}};
    const float starSize[3] = {170, 210, 170};
    // The empty star stays visible and the full one lies hidden on top of it. Only the full star
    // goes to the menu, so showing a result is a matter of activating the first few.
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = UiImage(panel, "StarSlot" + std::to_string(i), "Sprites/UI/star-empty",
                                   starAt[i], {starSize[i], starSize[i]})
                               ->gameObject();
        GameObject* star =
            UiImage(slot, "Star", "Sprites/UI/star-full", {0, 0}, {starSize[i], starSize[i]})
                ->gameObject();
        star->SetActive(false);
        ui->startScreenStars[i] = star;
    }

    // Goals and ComingSoon below take the same rectangle, so only one of them should be active at
    // a time. Goals starts visible, ComingSoon hidden, and the menu holds both to swap them.
    GameObject* goals = UiObject(panel, "Goals", {0, 150}, {780, 270});
    UiText(goals, "GoalsLabel", "Goals", {0, 105}, {600, 60}, {46, kInk});
    UiImage(goals, "GoalsBox", "Sprites/UI/goal-slot", {0, -20}, {740, 190});
    GameObject* row = UiObject(goals, "Row", {0, -5}, {700, 160});
    row->AddComponent<kit::CentredRow>()->spacing = 165;
    // Four icons are made in advance and start hidden, as a level may have fewer goals. They are
    // appended in order, so an icon's index in startScreenReqImages is its place in the row.
    for (int i = 0; i < 4; ++i) {
        platform::Image* icon = UiImage(row, "Goal" + std::to_string(i), "", {0, 0}, {110, 110});
        UiText(icon->gameObject(), "Amount", "", {0, -72}, {160, 54}, {44, kGold});
        icon->gameObject()->SetActive(false);
        ui->startScreenReqImages.emplace_back(icon);
    }
    ui->startScreenGoals = goals;
    GameObject* soon = UiObject(panel, "ComingSoon", {0, 150}, {780, 270});
    UiText(soon, "Title", "Coming soon!", {0, 50}, {760, 100}, {72, kGold});
    UiText(soon, "Note", "This level is still being made. Play the ones before it meanwhile!",
           {0, -50}, {720, 120}, {38, kInk, true, false});
    soon->SetActive(false);
    ui->startScreenComingSoon = soon;

    UiText(panel, "BoostersLabel", "Start boosters", {0, -40}, {700, 60}, {46, kInk});
    // Its place among the panel's children matters: what goes inside draws over the goals and the
    // label, but under the booster buttons made next.
    scene.startScreenLessonPlace =
        UiObject(panel, "TutorialOverlayPlace", {0, 0}, {0, 0}, Anchor::Stretch());
    const char* icons[3] = {"Sprites/Boosters/start-rocket", "Sprites/Boosters/start-bomb",
                            "Sprites/Boosters/start-colour-clearer"};
    // The index i ties everything about a booster together: its column at x = -250, 0 or 250, its
    // icon, the handler's argument and its entries in the menu's arrays. Reordering the icons
    // changes what a given index shows.
    for (int i = 0; i < 3; ++i) {
        platform::Button* b =
            UiButton(panel, "ButtonStartBooster", "Sprites/Boosters/start-booster-bg",
                     {-250.0f + 250.0f * static_cast<float>(i), -200}, {200, 200}, [menu, i] {
                         if (menu)
                             menu->ButtonStartBooster(i);
                     });
        b->handlerArg = i;
        GameObject* o = b->gameObject();
        UiImage(o, "Icon", icons[i], {0, 4}, {150, 150});
        GameObject* picked =
            UiImage(o, "Picked", "Sprites/Boosters/start-booster-picked", {0, 0}, {200, 200})
                ->gameObject();
        picked->SetActive(false);
        ui->startBoosterSelectedImages[i] = picked;
        GameObject* badge =
            UiImage(o, "CountBadge", "Sprites/Abilities/count-badge", {70, -70}, {76, 76})
                ->gameObject();
        ui->startBoosterCntTexts[i] = UiText(badge, "Count", "3", {0, 2}, {76, 60}, {40});
        // Clearing or hiding the count is enough to make the badge's picture vanish; no separate
        // call for the badge is needed.
        badge->AddComponent<kit::DrawnWithText>()->text = ui->startBoosterCntTexts[i];
        // Made last so that it covers the icon and the badge. Unlike the picked mark it starts
        // visible, so a booster looks locked until the menu hides it.
        ui->startBoosterLockImages[i] =
            UiImage(o, "Lock", "Sprites/UI/lock", {0, 0}, {110, 110})->gameObject();
    }
    ui->startBoosterBGLockedSprite =
        platform::GetResources().LoadSprite("Sprites/Boosters/start-booster-bg-locked");

    GameObject* info =
        UiImage(panel, "UnlockBoosterInfoScreen", "Sprites/UI/toast", {0, -330}, {760, 110})
            ->gameObject();
    UiText(info, "Text", "Start boosters unlock at level 7", {0, 0}, {720, 90}, {40});
    info->AddComponent<UnlockBoosterInfoScript>();
    info->SetActive(false);
    ui->unlockBoosterInfoScreen = info;

    ui->startScreenPlayButton = UiButton(panel, "ButtonPlay", "Sprites/UI/button-green", {0, -500},
                                         {460, 180}, call(&UIMainMenu::ButtonPlay), "Play")
                                    ->gameObject();

    // Opening pops the panel up; closing lets it drop away while the dim clears.
    auto* animator = screen->AddComponent<platform::Animator>();
    // The panel rises from 90 units below while fading in, and is fully opaque at 0.2 s, before it
    // comes to rest at 0.35 s. "BG" and "Dim" are names of objects under the screen and have to
    // match them.
    AnimationClip open("Open", 0.35f);
    open.Position("BG", {{0, {0, -90, 0}}, {0.35f, {0, 0, 0}, KeyCurve::Smooth}})
        .Opacity("BG", {{0, 0}, {0.2f, 1}})
        .Opacity("Dim", {{0, 0}, {0.3f, kit::kDimAlpha}});
    // The panel first hops up 40 units, then falls 700 and is transparent by 0.6 s; the dim clears
    // at 0.7 s. kCloseSeconds should not be shorter than that last key, or the movement is cut
    // off.
    AnimationClip close("Close", UIMainMenu::kCloseSeconds);
    close
        .Position("BG",
                  {{0, {0, 0, 0}}, {0.15f, {0, 40, 0}, KeyCurve::Smooth}, {0.7f, {0, -700, 0}}})
        .Opacity("BG", {{0, 1}, {0.3f, 1}, {0.6f, 0}})
        .Opacity("Dim", {{0, kit::kDimAlpha}, {0.7f, 0}});
    animator->AddState("Open", std::move(open));
    animator->AddState("Close", std::move(close));
    animator->SetDefaultState("Open");
    // Close can be entered from any state, so closing while the panel is still popping up does not
    // have to wait for Open to end.
    animator->AddAnyStateTransition("Close", "Close", 0);
    screen->SetActive(false);
    ui->startScreen = screen;
}

void BuildLoadingScreen(GameObject* canvas, UIMainMenu* ui) {
    GameObject* o = UiObject(canvas, "LoadingScreen", {0, 0}, {0, 0}, Anchor::Stretch());
    // Starts both transparent and, at the end of this function, inactive. Showing it takes two
    // steps: activating the object and raising this alpha.
    o->AddComponent<platform::CanvasGroup>()->alpha = 0;
    UiImage(o, "Background", "Sprites/UI/splash-background", {0, 0}, {0, 0}, Anchor::Stretch(),
            true);
    GameObject* middle = UiObject(o, "Middle", {0, 0}, {900, 1100});
    kit::FitInside(middle, {900, 1100});
    UiImage(middle, "Logo", "Sprites/UI/logo", {0, 250}, {640, 400});
    GameObject* spinner =
        UiImage(middle, "Spinner", "Sprites/UI/loading-spinner", {0, -170}, {200, 200})
            ->gameObject();
    UiText(middle, "Text", "Loading...", {0, -350}, {700, 90}, {60, kGold});
    auto* player = spinner->AddComponent<platform::AnimationPlayer>();
    AnimationClip spin("spin", 1.2f, true);
    // A full turn in 1.2 s ends at the angle it began with, so the loop has no visible seam; the
    // negative angle turns it clockwise.
    spin.Rotation("", {{0, 0}, {1.2f, -360}});
    player->AddClip(std::move(spin));
    player->SetAnimation(0, "spin", true);
    o->SetActive(false);
    ui->loadingScreen = o;
}

}  // namespace

namespace {

// A button built elsewhere takes the place the HUD keeps for it.
void MoveIntoSlot(platform::Button* button, GameObject* slot) {
    // A panel that built no button, or a missing slot, is passed over, and the slot stays empty.
    if (!button || !slot)
        return;
    GameObject* o = button->gameObject();
    // Keeps the local values instead of the place on screen, then centres the button in the slot.
    // Anchors at a single point make its size independent of the slot's.
    o->SetParent(slot, false);
    auto* rt = o->GetComponent<platform::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace

namespace {

// What a player's invitations earned, collected with one button.
GameObject* BuildInviteCoinScreen(GameObject* canvas, GameObject* parent) {
    // The map's own controller, on its canvas: its instance is not known before the scene
    // starts.
    FacebookController* social = canvas->GetComponent<FacebookController>();
    // Without the controller there is nothing to fill or collect, so the caller stores a null
    // screen in the menu.
    if (!social)
        return nullptr;
    kit::Panel screen = kit::UiPanel(parent, "CollectInviteCoinScreen",
                                     {"Sprites/UI/overlay",
                                      "Sprites/UI/panel-medium",
                                      {820, 620},
                                      {0, 0},
                                      kit::Dimming::Always});
    GameObject* card = screen.panel;
    GameObject* ribbon =
        UiImage(card, "Ribbon", "Sprites/UI/panel-ribbon", {0, 290}, {740, 180})->gameObject();
    UiText(ribbon, "Title", "Thank you!", {0, 14}, {600, 110}, {.fontSize = 62});
    UiImage(card, "Coins", "Sprites/UI/coin", {0, 90}, {150, 150});
    social->collectInviteCoinScreenText =
        UiText(card, "Text", "", {0, -50}, {680, 130},
               {.fontSize = 42, .color = kInk, .bold = false, .outlined = false});
    UiButton(card, "collectInviteCoinScreenCollect", "Sprites/UI/button-green", {0, -205},
             {420, 150}, kit::Calls(social, &FacebookController::collectInviteCoinScreenCollect),
             "Collect");
    // The controller gets the screen and its text to fill and show; the menu gets the same screen
    // from the return value. It is hidden only once complete.
    social->collectInviteCoinScreen = screen.screen;
    screen.screen->SetActive(false);
    return screen.screen;
}

}  // namespace

void AttachMenuPanels(MainMenuScene& scene) {
    // Each panel builds its screens in scene.panels, moves its button into its slot, and hands
    // the screens the back key closes to scene.ui.
    RewardScreens rewards = BuildRewardScreens(scene.panels, scene.canvas->Find("CoinBar"));
    // The slots must exist by now, or the buttons would stay where their panels put them: BuildHud
    // has to run before this function.
    MoveIntoSlot(rewards.wheelButton, scene.candyWheelButtonSlot);
    MoveIntoSlot(rewards.chestButton, scene.starChestButtonSlot);
    MenuPanelsContent panels = BuildMenuPanels(scene.panels);
    scene.ui->inviteCoinScreen = BuildInviteCoinScreen(scene.canvas, scene.panels);
    MoveIntoSlot(panels.settingsButton, scene.settingsButtonSlot);
    MoveIntoSlot(panels.sidePanelButton, scene.sidePanelButtonSlot);
    scene.ui->panels = panels.panels;
    scene.ui->sidePanel = panels.sidePanel;
    scene.ui->candyWheelScreen = rewards.candyWheelScreen;
    scene.ui->chestOpenScreen = rewards.chestOpenScreen;
    scene.ui->chestCloseScreen = rewards.chestCloseScreen;
    // Comes last, when the buttons are in their slots and the menu's screen fields are filled in.
    BuildMenuTutorials(scene, rewards);
}

void BuildMainMenu(World& world) {
    Camera(world);
    GameObject* canvas = kit::CreateSceneCanvas(world)->gameObject();
    auto* ui = canvas->AddComponent<UIMainMenu>();
    // The null fields are filled in by the steps below. The record is local to this call, so
    // nothing built here may keep a reference to it; the menu gets its own copies of the pointers
    // it needs.
    MainMenuScene scene{&world, canvas, ui, nullptr, nullptr, nullptr, nullptr, nullptr};
    BuildMap(canvas, ui);
    // Birds cross the screen over the map, under its HUD.
    GameObject* sky = UiObject(canvas, "Sky", {0, 0}, {0, 0}, Anchor::Stretch());
    AddBird(sky, true);
    AddBird(sky, false);
    BuildHud(canvas, ui, scene);
    // Reserves the layer between the HUD and the start screen. AttachMenuPanels fills it near the
    // end, yet its contents still draw under the start, store and loading screens.
    scene.panels = UiObject(canvas, "Panels", {0, 0}, {0, 0}, Anchor::Stretch());
    BuildStartScreen(canvas, ui, scene);
    const StoreScreen store = BuildStoreScreen(canvas);
    ui->iapScreen = store.screen;
    ui->iapCoinText = store.coinText;
    BuildLoadingScreen(canvas, ui);
    // Needs the controller from BuildMap, the slots and coin bar from BuildHud, the panels layer,
    // and the lesson place from BuildStartScreen, so it cannot move above them.
    AttachMenuPanels(scene);
    // Over everything until the player accepts.
    ui->termsScreen = BuildTermsScreen(canvas);
}

}  // namespace bonbrio::scenes
