/*
 * Assembles the playable scene: a camera with its backdrop, one object carrying the three
 * controllers, and a canvas with all the interface. BuildGameScene makes the controllers first,
 * because the rest of the work is filling their fields. The helpers build parts of the canvas and
 * either return handles, as the Hud and Girl structs do, or write them straight into UIGameScene
 * and RequirementsController. Canvas parts are added from back to front, so moving a call changes
 * what covers what. Screens and shows that belong to later moments are built now and left
 * inactive.
 */
#include "scenes/game_scene.h"

#include <algorithm>

#include "blast/game_manager.h"
#include "boosters/booster_controller.h"
#include "goals/requirements_controller.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "progress/ui_game_scene.h"
#include "scenes/ability_screens.h"
#include "scenes/booster_effects.h"
#include "scenes/game_menus.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/row_layout.h"
#include "scenes/kit/widgets.h"
#include "scenes/piece_templates.h"
#include "scenes/tutorial_screens.h"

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

// Used by the top bar and the closing screens. The intro card's builder counts four slots of its
// own, so the two numbers have to change together.
constexpr int kGoalSlots = 4;
using kit::kGold;
using kit::kInk;

// Positions with this anchor are measured from the middle of the top edge, so a negative y goes
// down into the screen.
const Anchor kTop = Anchor::Point(0.5f, 1);
// Shared by the camera and the backdrop, which keeps the picture centred in the view.
constexpr float kCameraY = -0.35f;
const Anchor kBottomLeft = Anchor::Point(0, 0);
const Anchor kBottomRight = Anchor::Point(1, 0);
// Place and size are shared by the idle girl and the sad one, so swapping them doesn't move her.
constexpr Vec2 kGirlAt{160, 345};
constexpr Vec2 kGirlSize{272, 340};

void Camera(World& world) {
    GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    // Refill pieces wait at y 3.5 before they fall: looking a little below the board's centre
    // keeps them under the top bar.
    o->SetPosition({0, kCameraY, -10});
    auto* cam = o->AddComponent<platform::Camera>();
    // The backdrop below is sized for 5 units either way and not from this constant, so a change
    // here needs a look there too.
    cam->orthographicSize = kBoardCameraSize;
    cam->backgroundColor = Color::Hex(0xf7b5d4);

    // The backdrop behind the board covers the view as a picture 9 wide by 16 high would.
    GameObject* back = world.CreateObject("Backdrop");
    // Far behind the board along the camera's line of sight: the camera stands at z -10 and looks
    // towards larger z.
    back->SetPosition({0, kCameraY, 50});
    auto* r = back->AddComponent<platform::SpriteRenderer>();
    r->sprite = platform::GetResources().LoadSprite("Sprites/UI/game-background");
    const float h = 2 * 5.0f;  // tall phones see 5 units either way
    // The screen is measured once, as the scene is built. The lower limit of 1 keeps a height of 0
    // from dividing by zero.
    const float aspect = static_cast<float>(world.screen().width) /
                         static_cast<float>(std::max(1, world.screen().height));
    // A 1080 by 2340 screen has aspect 0.46, so the 9:16 term wins and the picture is 5.625 by 10.
    // A 3:4 screen sees 7.5 across, so the height grows to 13.33: the view stays covered and the
    // picture keeps its proportions.
    const float w = std::max(h * aspect, h * 9 / 16);
    r->size = {w, std::max(h, w * 16 / 9)};
}

// The closing screens: a panel over a layer that dims the board.
kit::Panel ClosingScreen(GameObject* canvas, const std::string& name, const std::string& picture,
                         Vec2 size, Vec2 at, kit::Dimming dimming) {
    // Gives the three closing screens the same dimming picture. The result holds the root, to show
    // or hide, and the panel, to put contents on.
    return kit::UiPanel(canvas, name, {"Sprites/UI/overlay", picture, size, at, dimming});
}

// Goal icons of a screen, hidden until a goal fills them, in a row centred on the panel
// whatever their number. The success screen's say how many were collected, each with its tick;
// the fail screen's get a tick or a cross when it opens.
enum class GoalMarks { Collected, TickOrCross };

// Returns the icons in slot order, so index i is the object "Goal" + i. Each icon is switched off
// as a whole, which hides its children with it whatever their own state.
std::vector<Ref<platform::Image>> GoalRow(GameObject* parent, float y, GoalMarks marks) {
    GameObject* row = UiObject(parent, "Goals", {0, y}, {800, 200});
    row->AddComponent<kit::CentredRow>()->spacing = 170;
    std::vector<Ref<platform::Image>> icons;
    for (int i = 0; i < kGoalSlots; ++i) {
        platform::Image* icon = UiImage(row, "Goal" + std::to_string(i), "", {0, 0}, {110, 110});
        GameObject* o = icon->gameObject();
        if (marks == GoalMarks::Collected) {
            // This tick is active from the start, so it appears together with its icon and needs
            // no further call.
            UiText(o, "Text", "", {0, -82}, {160, 54}, {46, kGold});
            UiImage(o, "Tick", "Sprites/UI/tick", {44, -40}, {60, 60});
        } else {
            // Tick and cross share one spot and both start off. Whoever shows the result has to
            // activate exactly one of them.
            UiImage(o, "Tick", "Sprites/UI/tick", {44, -40}, {60, 60})
                ->gameObject()
                ->SetActive(false);
            UiImage(o, "Cross", "Sprites/UI/cross", {44, -40}, {60, 60})
                ->gameObject()
                ->SetActive(false);
        }
        o->SetActive(false);
        icons.emplace_back(icon);
    }
    return icons;
}

// Carries handles from BuildHud to BuildGameScene, which copies them into the controllers. It owns
// nothing, as the objects belong to the canvas. The three goal lists run in parallel: entry i of
// each belongs to the same slot.
struct Hud {
    platform::Text* moves = nullptr;
    platform::Slider* scoreBar = nullptr;
    platform::Text* score = nullptr;
    std::array<Ref<GameObject>, 3> stars;
    std::vector<Ref<platform::Image>> goalIcons;
    std::vector<Ref<platform::Text>> goalAmounts;
    std::vector<Ref<GameObject>> goalTicks;
    GameObject* goalsPanel = nullptr;
};

Hud BuildHud(GameObject* canvas) {
    Hud hud;
    // Anchored along the whole top edge, so a width of 0 means the full width of the canvas.
    UiImage(canvas, "HUD", "Sprites/UI/hud-top", {0, -140}, {0, 280}, {{0, 1}, {1, 1}});

    GameObject* badge =
        UiImage(canvas, "MovesBadge", "Sprites/UI/moves-badge", {0, -140}, {220, 220}, kTop)
            ->gameObject();
    UiText(badge, "MovesLabel", "Moves", {0, 58}, {200, 50}, {34});
    // The 0 is a placeholder; the game manager receives this text as movesText.
    hud.moves = UiText(badge, "MovesText", "0", {0, -12}, {200, 110}, {92});

    // Score bar: local x runs from -150 to +150 along the bar.
    GameObject* bar = UiObject(canvas, "ScoreBar", {-320, -150}, {300, 44}, kTop);
    UiImage(bar, "Background", "Sprites/UI/score-bar", {0, 0}, {0, 0}, Anchor::Stretch());
    // Under a stretched anchor the size is added to the parent's, so -8 leaves 4 units of border
    // on each side: 292 by 36 inside a bar of 300 by 44.
    GameObject* fillArea = UiObject(bar, "FillArea", {0, 0}, {-8, -8}, Anchor::Stretch());
    // Pinned to the left edge with no width of its own. The slider below gets this rect as its
    // fill and makes it grow to the right.
    platform::Image* fill =
        UiImage(fillArea, "Fill", "Sprites/UI/score-bar-fill", {0, 0}, {0, 0}, {{0, 0}, {0, 1}});
    auto* slider = bar->AddComponent<platform::Slider>();
    slider->fillRect = fill->gameObject()->GetComponent<platform::RectTransform>();
    // The bar only displays the score; a touch must not drag it.
    slider->SetInteractable(false);
    hud.scoreBar = slider;
    // As shares of the bar, (x + 150) / 300, the markers stand at 1/6, 1/2 and 7/8; the last is
    // 262.5 - 150 = 112.5. The fill meets a marker as its star is won only if the slider's value
    // is scaled to the same shares.
    const float markerX[3] = {-100, 0, 300.0f * 7 / 8 - 150};
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = UiImage(bar, "StarMarker" + std::to_string(i),
                                     "Sprites/UI/star-marker", {markerX[i], 4}, {72, 72})
                                 ->gameObject();
        GameObject* star =
            UiImage(marker, "Star", "Sprites/UI/star-full", {0, 0}, {72, 72})->gameObject();
        // The full star lies exactly over its marker and waits, hidden, until it is earned.
        star->SetActive(false);
        hud.stars[i] = star;
    }
    UiText(canvas, "ScoreLabel", "Score", {-320, -75}, {300, 50}, {38}, kTop);
    hud.score = UiText(canvas, "ScoreText", "0", {-320, -222}, {300, 56}, {46}, kTop);

    // The goal icons share a panel over the whole canvas, which a lesson brings forward.
    hud.goalsPanel = UiObject(canvas, "GoalsPanel", {0, 0}, {0, 0}, Anchor::Stretch());
    for (int i = 0; i < kGoalSlots; ++i) {
        // Slots start at 170 and step by 102, giving 170, 272, 374 and 476 from the centre. The
        // first icon's left edge is at 126, clear of the moves badge, which ends at 110.
        const float x = 170 + 102 * static_cast<float>(i);
        platform::Image* icon =
            UiImage(hud.goalsPanel, "Goal" + std::to_string(i), "", {x, -118}, {88, 88}, kTop);
        // Unlike the closing screens' icons, these stay active and are merely transparent. Showing
        // a goal therefore means giving a colour to both the icon and its amount.
        icon->color = Color::Clear();
        platform::Text* amount =
            UiText(icon->gameObject(), "Amount", "", {0, -66}, {110, 50}, {40, Color::Clear()});
        // Takes nearly the same place as the amount, y -62 against -66, so the two would overlap
        // if shown together.
        GameObject* tick =
            UiImage(icon->gameObject(), "Tick", "Sprites/UI/tick", {0, -62}, {54, 54})
                ->gameObject();
        tick->SetActive(false);
        hud.goalIcons.emplace_back(icon);
        hud.goalAmounts.emplace_back(amount);
        hud.goalTicks.emplace_back(tick);
    }
    return hud;
}

// Handles from BuildGirl: the two animation players go to the game manager, the ribbon to the
// tutorials.
struct Girl {
    platform::AnimationPlayer* idleHappy = nullptr;
    platform::AnimationPlayer* sad = nullptr;
    GameObject* ribbon = nullptr;
};

Girl BuildGirl(GameObject* canvas) {
    Girl girl;
    // She stands over the bottom edge's banner strip, clear of the board's lowest row.
    girl.ribbon = UiImage(canvas, "GirlRibbon", "Sprites/Character/girl-ribbon", {165, 205},
                          {300, 94}, kBottomLeft)
                      ->gameObject();
    // Three pictures are stacked in one place and the clips choose between them by opacity alone,
    // so no object has to be switched on or off when her mood changes from idle to happy.
    GameObject* idle = UiObject(canvas, "GirlIdleHappy", kGirlAt, kGirlSize, kBottomLeft);
    UiImage(idle, "Idle", "Sprites/Character/girl-idle", {0, 0}, kGirlSize);
    // Transparent from the outset, so that only the idle picture can be seen before a clip has set
    // any values.
    UiImage(idle, "Blink", "Sprites/Character/girl-blink", {0, 0}, kGirlSize)->color.a = 0;
    UiImage(idle, "Happy", "Sprites/Character/girl-happy", {0, 0}, kGirlSize)->color.a = 0;
    auto* player = idle->AddComponent<platform::AnimationPlayer>();
    // Each of the two clips sets the opacity of all three pictures. Without that, a clip that
    // starts in the middle of the other could leave a blink or a happy face showing over the next
    // one. The stepped keys switch the blink on at 2.75 s, and it is gone by 2.9 s in each
    // three-second round.
    AnimationClip idleClip("Idle", 3.0f, true);
    idleClip
        .Scale("", {{0, {1, 1, 1}}, {1.5f, {1.02f, 0.98f, 1}, KeyCurve::Smooth}, {3, {1, 1, 1}}})
        .Opacity("Idle", {{0, 1}})
        .Opacity("Happy", {{0, 0}})
        .Opacity("Blink",
                 {{0, 0}, {2.6f, 0, KeyCurve::Stepped}, {2.75f, 1, KeyCurve::Stepped}, {2.9f, 0}});
    // Two hops, 40 and then 24 units high, land at 0.5 s and 1.0 s. The happy picture then fades
    // into the idle one between 1.1 s and 1.2 s as the scale returns to 1, which is the pose the
    // idle clip starts from.
    AnimationClip happy("happy", 1.2f);
    happy.Opacity("Idle", {{0, 0}, {1.1f, 0}, {1.2f, 1}})
        .Opacity("Happy", {{0, 1}, {1.1f, 1}, {1.2f, 0}})
        .Opacity("Blink", {{0, 0}})
        .Position("Happy", {{0, {0, 0, 0}},
                            {0.25f, {0, 40, 0}, KeyCurve::Smooth},
                            {0.5f, {0, 0, 0}, KeyCurve::Smooth},
                            {0.75f, {0, 24, 0}, KeyCurve::Smooth},
                            {1.0f, {0, 0, 0}}})
        .Scale("", {{0, {1, 1, 1}}, {0.2f, {1.06f, 1.06f, 1}}, {1.2f, {1, 1, 1}}});
    player->AddClip(std::move(idleClip));
    player->AddClip(std::move(happy));
    // She breathes from the moment the scene appears; the happy clip waits until it is asked for
    // by name.
    player->SetAnimation(0, "Idle", true);
    girl.idleHappy = player;

    // A loss must read at a glance beside the offer that slides in: she slumps and shakes her
    // head under a rain cloud.
    GameObject* sadObject = UiObject(canvas, "GirlSad", kGirlAt, kGirlSize, kBottomLeft);
    UiImage(sadObject, "Sad", "Sprites/Character/girl-sad", {0, 0}, kGirlSize);
    UiImage(sadObject, "Cloud", "Sprites/Character/sad-cloud", {10, 180}, {165, 129})->color.a = 0;
    auto* sad = sadObject->AddComponent<platform::AnimationPlayer>();
    // The slump is held from 0.5 s to 2.7 s while the head swings between -6 and 6 degrees, and by
    // 3.2 s she is back at rest, so the clip can repeat without a jerk. The cloud ends at y 188
    // but starts at 215; its opacity is 0 at both ends, which hides that jump.
    AnimationClip sadClip("animation", 3.2f);
    sadClip
        .Position("Sad", {{0, {0, 0, 0}},
                          {0.5f, {0, -26, 0}, KeyCurve::Smooth},
                          {2.7f, {0, -26, 0}, KeyCurve::Smooth},
                          {3.2f, {0, 0, 0}}})
        .Scale("Sad", {{0, {1, 1, 1}},
                       {0.5f, {1.04f, 0.93f, 1}, KeyCurve::Smooth},
                       {2.7f, {1.04f, 0.93f, 1}, KeyCurve::Smooth},
                       {3.2f, {1, 1, 1}}})
        .Rotation("Sad", {{0, 0},
                          {0.6f, -6, KeyCurve::Smooth},
                          {1.1f, 6, KeyCurve::Smooth},
                          {1.6f, -6, KeyCurve::Smooth},
                          {2.1f, 5, KeyCurve::Smooth},
                          {2.7f, 0}})
        .Opacity("Cloud", {{0, 0}, {0.4f, 1}, {2.8f, 1}, {3.2f, 0}})
        .Position("Cloud", {{0, {10, 215, 0}},
                            {0.4f, {10, 180, 0}, KeyCurve::Smooth},
                            {1.4f, {10, 190, 0}, KeyCurve::Smooth},
                            {2.4f, {10, 180, 0}, KeyCurve::Smooth},
                            {3.2f, {10, 188, 0}}});
    sad->AddClip(std::move(sadClip));
    // The sad girl stands exactly where the idle one does, so showing her calls for hiding the
    // other.
    sadObject->SetActive(false);
    girl.sad = sad;
    return girl;
}

// Builds the show for a won level, with the dimming at the back and the title in front. The clip
// has no track for the dimming, so the board stays darkened until the whole object is switched off
// again.
GameObject* BuildLevelComplete(GameObject* canvas) {
    GameObject* o = UiObject(canvas, "LevelCompleteAnim", {0, 0}, {0, 0}, Anchor::Stretch());
    platform::Image* dim =
        UiImage(o, "Dim", "Sprites/UI/overlay", {0, 0}, {0, 0}, Anchor::Stretch());
    dim->color = Color::Black().WithAlpha(0.35f);
    UiImage(o, "Confetti", "Sprites/Effects/confetti", {0, 180}, {900, 900});
    UiImage(o, "Sparkle", "Sprites/Effects/ring-burst", {0, 120}, {500, 500});
    UiText(o, "Title", "Level Complete!", {0, 120}, {1000, 160}, {110, kGold});
    // The ring is gone by 0.8 s, the confetti fades from 2.2 s and the title from 2.6 s, so at 3.0
    // s only the dimming is left.
    AnimationClip show("show", 3.0f);
    show.Scale(
            "Title",
            {{0, {0.2f, 0.2f, 1}}, {0.45f, {1.15f, 1.15f, 1}, KeyCurve::Smooth}, {0.7f, {1, 1, 1}}})
        .Opacity("Title", {{0, 0}, {0.3f, 1}, {2.6f, 1}, {3.0f, 0}})
        .Scale("Confetti", {{0, {0.3f, 0.3f, 1}}, {1.2f, {1.3f, 1.3f, 1}, KeyCurve::Smooth}})
        .Rotation("Confetti", {{0, 0}, {3.0f, 40}})
        .Opacity("Confetti", {{0, 0}, {0.3f, 1}, {2.2f, 1}, {3.0f, 0}})
        .Scale("Sparkle", {{0, {0.2f, 0.2f, 1}}, {0.8f, {1.6f, 1.6f, 1}}})
        .Opacity("Sparkle", {{0, 1}, {0.8f, 0}});
    // The animator plays by state name, so whoever starts the show has to ask for "show" exactly.
    o->AddComponent<platform::Animator>()->AddState("show", std::move(show));
    o->SetActive(false);
    return o;
}

// Builds the out of moves, success and fail screens. Buttons lead to UIGameScene handlers, texts
// that change go into its fields, and the goal rows go to the requirements controller. Each root
// is switched off at the end of its part.
void BuildScreens(GameObject* canvas, UIGameScene* ui, RequirementsController* goals) {
    Ref<UIGameScene> screens(ui);
    // Used only while the screens are being built; what the buttons keep is the callable that
    // kit::Calls returns.
    auto call = [screens](void (UIGameScene::*handler)()) {
        return kit::Calls(screens.get(), handler);
    };

    // Out of moves: the board stays dim while the offer comes and goes. Each offer says what it
    // costs and what the player has towards it.
    const auto [outOfMoves, oomPanel] =
        ClosingScreen(canvas, "OutOfMovesScreen", "Sprites/UI/panel-medium", {880, 716}, {0, 0},
                      kit::Dimming::Always);
    UiText(oomPanel, "Title", "Out of moves!", {0, 252}, {800, 110}, {84, kGold});
    UiText(oomPanel, "Offer", "Keep playing?", {0, 165}, {800, 70}, {48, kInk});
    // The 5 moves here and the price of 25 below are fixed text. If the handler's grant or charge
    // changes, they have to change with it.
    platform::Button* keep = UiButton(
        oomPanel, "ButtonOutOfMovesScreenKeepPlaying", "Sprites/UI/button-green", {-150, 40},
        {420, 150}, call(&UIGameScene::ButtonOutOfMovesScreenKeepPlaying), "+5 Moves");
    // Coin and price are children of the button but hang below it: the button ends 75 under its
    // centre and they sit at 100. They move and hide with it.
    UiImage(keep->gameObject(), "Coin", "Sprites/UI/coin", {-40, -100}, {56, 56});
    UiText(keep->gameObject(), "Price", "25", {20, -100}, {90, 50}, {44});
    UiText(oomPanel, "YouHave", "You have", {240, 78}, {300, 50}, {36, kInk});
    GameObject* balance =
        UiImage(oomPanel, "Balance", "Sprites/UI/balance-pill", {240, 10}, {250, 76})->gameObject();
    UiImage(balance, "Coin", "Sprites/UI/coin", {-92, 3}, {64, 64});
    // Built with 0, so the balance has to be written before the screen is shown.
    ui->outOfMovesCoinText = UiText(balance, "CoinText", "0", {24, 2}, {170, 64}, {42});
    UiButton(oomPanel, "ButtonOutOfMovesScreenWatchRV", "Sprites/UI/button-video", {-290, -200},
             {150, 150}, call(&UIGameScene::ButtonOutOfMovesScreenWatchRV));
    ui->outOfMovesRVOfferText = UiText(oomPanel, "RVOffer", "Watch 1 video for +2 moves",
                                       {80, -170}, {620, 60}, {36, kInk});
    ui->outOfMovesRVCountText =
        UiText(oomPanel, "RVCount", "0/1", {70, -232}, {300, 56}, {46, kGold});
    UiButton(oomPanel, "ButtonOutOfMovesScreenEndGame", "Sprites/UI/button-close", {385, 300},
             {120, 120}, call(&UIGameScene::ButtonOutOfMovesScreenEndGame));
    outOfMoves->SetActive(false);
    ui->outOfMovesScreen = outOfMoves;

    // Success.
    const auto [success, sPanel] = ClosingScreen(canvas, "SuccessScreen", "Sprites/UI/panel",
                                                 {880, 1100}, {0, 500}, kit::Dimming::WithSlides);
    UiImage(sPanel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 480}, {920, 230});
    ui->successScreenLevelText = UiText(sPanel, "LevelText", "Level", {0, 490}, {800, 110}, {80});
    const Vec2 starAt[3] = {{-230, 250}, {0, 300}, {230, 250}};
    const float starSize[3] = {180, 220, 180};
    for (int i = 0; i < 3; ++i) {
        // The empty star stays visible behind the full one, so a star that was not won still shows
        // its place.
        UiImage(sPanel, "StarSlot" + std::to_string(i), "Sprites/UI/star-empty", starAt[i],
                {starSize[i], starSize[i]});
        platform::Image* star = UiImage(sPanel, "Star" + std::to_string(i), "Sprites/UI/star-full",
                                        starAt[i], {starSize[i], starSize[i]});
        // The full star is both transparent and inactive. Activating it alone shows nothing; its
        // opacity has to be raised too.
        star->color.a = 0;
        star->gameObject()->SetActive(false);
        ui->successScreenStars[i] = star->gameObject();
    }
    UiText(sPanel, "ScoreLabel", "Score", {0, 110}, {600, 60}, {46, kInk});
    ui->successScreenScoreText = UiText(sPanel, "ScoreText", "0", {0, 40}, {600, 90}, {76, kGold});
    goals->successScreenGoalImages = GoalRow(sPanel, -150, GoalMarks::Collected);
    UiButton(sPanel, "ButtonSuccessScreenContinue", "Sprites/UI/button-green", {0, -380},
             {460, 180}, call(&UIGameScene::ButtonSuccessScreenContinue), "Continue");
    UiButton(sPanel, "ButtonSuccessScreenX", "Sprites/UI/button-close", {390, 500}, {120, 120},
             call(&UIGameScene::ButtonSuccessScreenX));
    success->SetActive(false);
    ui->successScreen = success;

    // Fail.
    const auto [fail, fPanel] = ClosingScreen(canvas, "FailScreen", "Sprites/UI/panel", {880, 1100},
                                              {0, 500}, kit::Dimming::WithSlides);
    UiImage(fPanel, "Ribbon", "Sprites/UI/panel-ribbon", {0, 480}, {920, 230});
    ui->failScreenLevelText = UiText(fPanel, "LevelText", "Level", {0, 490}, {800, 110}, {80});
    UiText(fPanel, "Failed", "Level failed", {0, 290}, {800, 100}, {70, kInk});
    UiText(fPanel, "ScoreLabel", "Score", {0, 150}, {600, 60}, {46, kInk});
    ui->failScreenScoreText = UiText(fPanel, "ScoreText", "0", {0, 80}, {600, 90}, {76, kGold});
    // A failed level may still have met some of its goals, so these icons carry both marks and the
    // choice is made per goal.
    goals->failScreenGoalImages = GoalRow(fPanel, -100, GoalMarks::TickOrCross);
    UiButton(fPanel, "ButtonFailScreenTryAgain", "Sprites/UI/button-green", {0, -380}, {460, 180},
             call(&UIGameScene::ButtonFailScreenTryAgain), "Try Again");
    UiButton(fPanel, "ButtonFailScreenX", "Sprites/UI/button-close", {390, 500}, {120, 120},
             call(&UIGameScene::ButtonFailScreenX));
    fail->SetActive(false);
    ui->failScreen = fail;
}

}  // namespace

// The controllers' fields are filled while the canvas is built, so they are complete only when
// this returns. The handles passed between helpers are plain pointers to objects the world holds.
void BuildGameScene(World& world) {
    // The camera comes first: unloading the scene removes it first, so nothing that looks for
    // it (goal flights) starts while the rest goes.
    Camera(world);

    GameObject* controllers = world.CreateObject("GameManager");
    auto* gm = controllers->AddComponent<GameManager>();
    auto* boosters = controllers->AddComponent<BoosterController>();
    auto* goals = controllers->AddComponent<RequirementsController>();
    // Effects are handed over as template names, not objects. Each must match a name registered
    // with the resources by the time the effect is first spawned.
    boosters->horizontalBoosterTemplate = templates::kRocketSweep;
    boosters->horizontalBigBoosterTemplate = templates::kRocketSweepBig;
    boosters->destroyATypeStartAnimTemplate = templates::kDestroyATypeStart;
    // Entry c gets the name that ends in c, so the order of the list matters: six entries, 0 to 5,
    // one for each colour.
    for (int c = 0; c < 6; ++c)
        boosters->destroyATypeArrowTemplates.push_back(templates::kDestroyArrowPrefix +
                                                       std::to_string(c));
    boosters->dodecahedronAnimTemplate = templates::kDodecahedron;
    boosters->electricShortAnimTemplate = templates::kElectricShort;
    boosters->bigBombAnimTemplate = templates::kBigBombBlast;
    goals->UIBlockTemplate = templates::kUIBlock;
    goals->CollectedToGoalTemplate = templates::kCollectedToGoal;
    gm->remainingMovesAnimTemplate = templates::kRemainingMove;

    // The UIGameScene sits on the canvas object itself, which is never switched off here, so it
    // stays active while the screens below it come and go.
    GameObject* canvasObject = kit::CreateSceneCanvas(world)->gameObject();
    auto* ui = canvasObject->AddComponent<UIGameScene>();

    Hud hud = BuildHud(canvasObject);
    gm->movesText = hud.moves;
    goals->scoreSlider = hud.scoreBar;
    goals->scoreText = hud.score;
    goals->starImages = hud.stars;
    // These three lists must be passed on together and in the same order, as a slot's icon, amount
    // and tick are matched only by index.
    goals->reqImages = hud.goalIcons;
    goals->reqAmountTexts = hud.goalAmounts;
    goals->reqTicks = hud.goalTicks;

    Girl girl = BuildGirl(canvasObject);
    gm->girlSkeletonIdleHappyAnim = girl.idleHappy;
    gm->girlSkeletonSadAnim = girl.sad;

    // Under the ability boxes and screens, which it passes beneath.
    BuildIntroCard(canvasObject, goals);
    // Under the points, the level-end show and its skip button, which covers two boxes.
    BuildAbilityScreens(world, canvasObject);

    platform::Text* points =
        UiText(canvasObject, "PointAnim", "+0", {0, 0}, {720, 130}, {84, kGold});
    // The text and its "+0" are a placeholder; the game manager shows it when there are points to
    // announce.
    points->gameObject()->SetActive(false);
    gm->pointAnimText = points;

    gm->levelCompleteAnim = BuildLevelComplete(canvasObject);

    BuildSettingsButton(canvasObject, ui);
    // Clear of a phone's banner, its label above it.
    Ref<UIGameScene> uiRef(ui);
    // Created after the level-end show, so it lies over that show's dimming and can be tapped
    // while it runs. The click tests its Ref first and does nothing if the UI is gone.
    platform::Button* skip = UiButton(
        canvasObject, "ButtonSkip", "Sprites/UI/button-skip", {-120, 235}, {170, 170},
        [uiRef] {
            if (uiRef)
                uiRef->ButtonSkip();
        },
        "", kBottomRight);
    // A child of the button, so it appears and disappears with it.
    UiText(skip->gameObject(), "Label", "Skip", {0, 110}, {200, 50}, {40});
    skip->gameObject()->SetActive(false);
    ui->skipButton = skip->gameObject();

    // From here on, each screen covers the settings button and the skip button made above.
    BuildScreens(canvasObject, ui, goals);
    // Comes after the closing screens, so the store opens over the out of moves offer when coins
    // are short.
    BuildGameStore(canvasObject, ui);
    BuildSettingsMenu(canvasObject, ui);
    // After the settings menu, whose exit button leads towards leaving the level, so that the
    // question appears on top of the menu.
    BuildQuitScreen(canvasObject, ui);
    // Last, so that lessons are drawn over everything else. It also needs the girl's ribbon and
    // the goals panel, which have to exist by now.
    BuildTutorials(world, canvasObject, girl.ribbon, hud.goalsPanel, ui);
}

}  // namespace bonbrio::scenes
