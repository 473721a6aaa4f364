#include "scenes/tutorial_screens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "abilities/ability_controller.h"
#include "board/constants.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"
#include "progress/ui_game_scene.h"
#include "rewards/candy_wheel_script.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/panels.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"
#include "scenes/main_menu.h"
#include "scenes/reward_screens.h"
#include "tutorials/tutorial_mainmenu.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_pointers.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::Color;
using platform::GameObject;
using platform::KeyCurve;
using platform::Vec2;
using platform::Vec3;
using platform::World;

using kit::Anchor;
using kit::UiImage;
using kit::UiObject;
using kit::UiText;

namespace {

using kit::kInk;
// Both overlays show the overlay picture as it is (its own dark tint), so the board and the
// interface read as one dark layer.
constexpr const char* kDimPicture = "Sprites/UI/overlay";
// Between the boosters (z -6) and the pieces brought forward (z -8).
constexpr float kOverlayDepth = -7;
// Beyond the frame's outer edge around the cell centres.
constexpr float kWindowMargin = 0.32f;

struct Lessons {
    bool on = true;
};

// The board's window in world units: the nine by nine cells of the level, frame included.
struct WorldRect {
    float left, bottom, right, top;
};

WorldRect BoardWindow() {
    const Vec3 low = Constants::GetBoardPosition(0, 0);
    const Vec3 high = Constants::GetBoardPosition(Constants::Rows - 1, Constants::Columns - 1);
    return {low.x - kWindowMargin, low.y - kWindowMargin, high.x + kWindowMargin,
            high.y + kWindowMargin};
}

GameObject* OverlaySprite(World& world, GameObject* parent) {
    GameObject* o = world.CreateObject(templates::kTutorialOverlaySprite, parent);
    const WorldRect window = BoardWindow();
    o->SetPosition(
        {(window.left + window.right) / 2, (window.bottom + window.top) / 2, kOverlayDepth});
    kit::AddSprite(o, kDimPicture, {window.right - window.left, window.top - window.bottom});
    o->SetTag("TutorialOverlay");
    // Wider than the view: no piece behind it takes a tap, wherever it stands.
    o->AddComponent<platform::BoxCollider2D>()->size = {40, 40};
    return o;
}

// Lays four dark bands around the board's window on the canvas, so the interface dims while
// the board shows through to its own overlay. The window follows the screen's size: the bands
// are laid again whenever it changes.
class BoardWindowFrame : public platform::Component {
  public:
    enum Band { kTop, kBottom, kLeft, kRight, kBands };
    std::array<platform::Ref<platform::RectTransform>, kBands> bands;

    void LateUpdate() override {
        const platform::ScreenInfo& screen = world().screen();
        const std::pair<int, int> now{screen.width, screen.height};
        if (arrangedFor == now)
            return;
        if (Arrange())
            arrangedFor = now;
    }

    // False while the scene has no camera or canvas to lay them by.
    bool Arrange() {
        const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
        if (!space)
            return false;
        const WorldRect w = BoardWindow();
        const Vec2 low = space->WorldToCanvas({w.left, w.bottom, 0});
        const Vec2 high = space->WorldToCanvas({w.right, w.top, 0});
        const Vec2 size = space->canvas().size();
        const float left = -size.x / 2, right = size.x / 2, bottom = -size.y / 2, top = size.y / 2;
        const float windowBottom = std::clamp(low.y, bottom, top);
        const float windowTop = std::clamp(high.y, bottom, top);
        Place(kTop, left, windowTop, right, top);
        Place(kBottom, left, bottom, right, windowBottom);
        Place(kLeft, left, windowBottom, std::clamp(low.x, left, right), windowTop);
        Place(kRight, std::clamp(high.x, left, right), windowBottom, right, windowTop);
        return true;
    }

  private:
    void Place(Band band, float x0, float y0, float x1, float y1) {
        platform::RectTransform* rect = bands[static_cast<std::size_t>(band)].get();
        if (!rect)
            return;
        const Vec2 at{(x0 + x1) / 2, (y0 + y1) / 2},
            size{std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        if (rect->anchoredPosition() != at)
            rect->SetAnchoredPosition(at);
        if (rect->sizeDelta() != size)
            rect->SetSizeDelta(size);
    }

    // The screen the bands were last laid for; the first frame lays them again, as the scene's
    // camera may have fitted itself to the screen since they were made.
    std::optional<std::pair<int, int>> arrangedFor;
};

GameObject* OverlayUI(World&, GameObject* parent) {
    GameObject* o =
        UiObject(parent, templates::kTutorialOverlayUI, {0, 0}, {0, 0}, Anchor::Stretch());
    std::array<platform::Ref<platform::RectTransform>, BoardWindowFrame::kBands> bands;
    const std::array<const char*, BoardWindowFrame::kBands> names{"Top", "Bottom", "Left", "Right"};
    for (std::size_t k = 0; k < bands.size(); ++k)
        bands[k] = UiImage(o, names[k], kDimPicture, {0, 0}, {0, 0}, {}, true)
                       ->gameObject()
                       ->GetComponent<platform::RectTransform>();
    auto* frame = o->AddComponent<BoardWindowFrame>();
    frame->bands = bands;
    frame->Arrange();
    return o;
}

// The hand stands on the canvas at the point it shows; its fingertip lies 0.22 left of and 1.6
// above the hand's own place, in world units.
GameObject* Hand(World& world, GameObject* parent) {
    GameObject* o = UiObject(parent, templates::kTutorialHand, {0, 0}, {10, 10});
    float unit = 200;  // canvas units per world unit on the reference screen
    if (const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world))
        unit = space->WorldToCanvas({0, 1, 0}).y - space->WorldToCanvas({0, 0, 0}).y;
    constexpr Vec2 kSize{150, 188};
    // The fingertip lies at (-0.075, 0.47) of the picture from its centre: pressed, it touches
    // the point; lifted, where it rests between taps, it stays inside the cell it shows.
    const Vec2 tip{-TutorialManager::kHandOffset.x * unit, -TutorialManager::kHandOffset.y * unit};
    const Vec2 rest{tip.x + 0.075f * kSize.x, tip.y - 0.47f * kSize.y};
    UiImage(o, "Picture", "Sprites/Tutorial/hand", rest, kSize);
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    AnimationClip tap("animation", 1.0f);
    const Vec3 up{rest.x + 12, rest.y - 20, 0}, down{rest.x, rest.y, 0};
    tap.Position("Picture", {{0, up},
                             {0.3f, down, KeyCurve::Smooth},
                             {0.45f, down, KeyCurve::Smooth},
                             {0.8f, up, KeyCurve::Smooth},
                             {1.0f, up}})
        .Scale("Picture", {{0, {1, 1, 1}},
                           {0.3f, {0.9f, 0.9f, 1}, KeyCurve::Smooth},
                           {0.45f, {0.9f, 0.9f, 1}, KeyCurve::Smooth},
                           {0.8f, {1, 1, 1}}});
    player->AddClip(std::move(tap));
    o->AddComponent<TutorialHandScript>();
    o->SetActive(false);
    return o;
}

// The map's overlay: one dark layer wider than any screen, which takes the pointer from what
// lies behind it.
GameObject* OverlayMenu(World&, GameObject* parent) {
    return UiImage(parent, templates::kTutorialOverlayMenu, kDimPicture, {0, 0}, {6000, 6000}, {},
                   true)
        ->gameObject();
}

// An arrow that bobs towards what it points at; `degrees` turns it from pointing up.
GameObject* Arrow(GameObject* parent, const std::string& name, Vec2 at, float degrees) {
    GameObject* bob = UiObject(parent, name, at, {104, 130});
    bob->SetLocalRotation(degrees);
    // The picture bobs inside its turned holder, so the bob runs along the arrow.
    GameObject* arrow =
        UiImage(bob, "Arrow", "Sprites/Tutorial/arrow", {0, 0}, {104, 130})->gameObject();
    arrow->AddComponent<TutorialArrowMovement>();
    bob->SetActive(false);
    return bob;
}

// The message box: the girl's words, with the continue button under them.
GameObject* MessageBox(GameObject* parent, const std::string& name, platform::Text*& text,
                       std::function<void()> onContinue, GameObject*& continueButton) {
    platform::Image* boxImage = UiImage(parent, name, "Sprites/UI/message-box", {0, 0}, {800, 320});
    boxImage->raycastTarget = true;
    GameObject* box = boxImage->gameObject();
    text = UiText(box, "Text", "", {0, 30}, {740, 200}, {38, kInk, true, false});
    continueButton = kit::UiButton(box, "ButtonContinue", "Sprites/UI/button-green", {0, -86},
                                   {320, 112}, std::move(onContinue), "Continue")
                         ->gameObject();
    box->SetActive(false);
    return box;
}

}  // namespace

void RegisterTutorialTemplates(platform::Resources& resources) {
    resources.RegisterTemplate(templates::kTutorialOverlaySprite, &OverlaySprite);
    resources.RegisterTemplate(templates::kTutorialOverlayUI, &OverlayUI);
    resources.RegisterTemplate(templates::kTutorialHand, &Hand);
    resources.RegisterTemplate(templates::kTutorialOverlayMenu, &OverlayMenu);
}

void SetLessons(World& world, bool on) {
    world.Local<Lessons>().on = on;
}

bool LessonsOn(World& world) {
    return world.Local<Lessons>().on;
}

void BuildTutorials(World& world, GameObject* canvas, GameObject* girlRibbon, GameObject* goals,
                    UIGameScene* ui) {
    if (!LessonsOn(world))
        return;
    auto* lessons = world.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    lessons->canvasRT = canvas;
    lessons->girlRibbon = girlRibbon;
    lessons->requirementsRT = goals;
    lessons->quitScreen = ui ? ui->quitScreen : nullptr;
    lessons->tutorialOverlaySpriteTemplate = templates::kTutorialOverlaySprite;
    lessons->tutorialOverlayUITemplate = templates::kTutorialOverlayUI;
    lessons->handTemplate = templates::kTutorialHand;
    // The controller wakes when the scene is done, so it is found by its object.
    GameObject* controller = world.Find("AbilityController");
    if (const auto* abilities =
            controller ? controller->GetComponent<AbilityController>() : nullptr) {
        for (int k = 0; k < AbilityController::kAbilityCount; ++k)
            if (platform::Image* box =
                    abilities->abilityBoxImages[static_cast<std::size_t>(k)].get())
                lessons->abilityButtons[static_cast<std::size_t>(k)] = box->gameObject();
        if (lessons->abilityButtons[0])
            lessons->abilityButtonsParent = lessons->abilityButtons[0]->parent();
    }

    // The arrow stands under the first goal icon, pointing up at it: the one lesson that shows
    // the arrow comes on a level of one goal.
    if (goals) {
        GameObject* arrow = UiImage(goals, "TutorialArrow", "Sprites/Tutorial/arrow", {170, -290},
                                    {104, 130}, Anchor::Point(0.5f, 1))
                                ->gameObject();
        arrow->AddComponent<TutorialArrowMovement>();
        arrow->SetActive(false);
        lessons->arrow = arrow;
    }

    // The message box, below the board, beside the girl who tells the lesson. It stands on its
    // lower edge: an ability lesson that lifts it to the middle of the screen keeps the rows
    // its cells lie on clear.
    platform::Text* text = nullptr;
    GameObject* next = nullptr;
    GameObject* box = MessageBox(canvas, "TutorialMessageBox", text,
                                 kit::Calls(lessons, &TutorialManager::ButtonContinue), next);
    auto* boxRect = box->GetComponent<platform::RectTransform>();
    boxRect->SetAnchoredPosition({120, -800});
    boxRect->SetPivot({0.5f, 0});
    lessons->tutorialMessageText = text;
    lessons->tutorialMessageTextRT = text->gameObject()->GetComponent<platform::RectTransform>();
    lessons->continueButton = next;
    lessons->tutorialMessageBox = box;
}

void BuildMenuTutorials(MainMenuScene& scene, const RewardScreens& rewards) {
    World& world = *scene.world;
    if (!LessonsOn(world))
        return;
    auto* lessons = scene.canvas->AddComponent<TutorialMainmenu>();
    lessons->frontLayer = scene.canvas;
    lessons->tutorialOverlayUITemplate = templates::kTutorialOverlayMenu;
    lessons->handTemplate = templates::kTutorialHand;
    lessons->chestCloseScreen = rewards.chestCloseScreen;
    lessons->chestCloseScreenText = rewards.chestCloseScreenText;
    lessons->wheelScreen = rewards.candyWheelScreen;
    if (rewards.chestButton) {
        lessons->chestButtonTransform = rewards.chestButton->gameObject();
        // Left of the chest, pointing at it over the map, clear of the notice below.
        lessons->chestArrow =
            Arrow(rewards.chestButton->gameObject(), "TutorialChestArrow", {-190, 10}, -90);
    }
    if (rewards.wheelButton)
        lessons->wheelButtonTransform = rewards.wheelButton->gameObject();
    if (rewards.wheel && rewards.wheel->spinButton)
        lessons->wheelSpinButton = rewards.wheel->spinButton->gameObject();
    if (GameObject* place = scene.startScreenLessonPlace) {
        lessons->startScreenTutorialOverlayPlace = place;
        // Over the middle booster slot, pointing down at the row; in front of the overlay.
        lessons->boosterArrow = Arrow(place->parent(), "TutorialBoosterArrow", {0, -60}, 180);
    }

    platform::Text* text = nullptr;
    GameObject* next = nullptr;
    GameObject* box =
        MessageBox(scene.canvas, "TutorialMessageBox", text,
                   kit::Calls(lessons, &TutorialMainmenu::ButtonContinuePressed), next);
    // It hangs from its top edge, under what the lesson shows.
    box->GetComponent<platform::RectTransform>()->SetPivot({0.5f, 1});
    // Every map lesson has its continue button: the words stand above it.
    auto* textRect = text->gameObject()->GetComponent<platform::RectTransform>();
    textRect->SetAnchoredPosition({0, 70});
    textRect->SetSizeDelta({740, 150});
    lessons->tutorialMessageBox = box;
    lessons->tutorialMessageText = text;
}

}  // namespace bonbrio::scenes
