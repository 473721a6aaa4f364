/*
 * Opens the map's lessons and closes them again. On start it compares the active level and the
 * seen marks in the tutorial record and opens at most one lesson, chest or wheel; the booster
 * lesson opens when BoosterTutorial is called through the MenuTutorials interface. The chest and
 * wheel lessons lift a map button into the front layer and keep its old place, which
 * ButtonContinue needs to put it back. The lesson's id in `shown` is what ShownMessage reports
 * from. A separate small script hides its own object after a delay.
 */
#include "tutorials/tutorial_mainmenu.h"

#include <map>
#include <optional>

#include "board/game_sounds.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_record.h"

namespace bonbrio {

using platform::GameObject;
using platform::Ref;
using platform::Routine;
using platform::Seconds;
using platform::Vec2;

namespace {

// A null reference is skipped, so a lesson still runs with whatever parts the scene has.
void Show(const Ref<GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}

void ToFront(const Ref<GameObject>& o) {
    if (o)
        o->SetAsLastSibling();
}

void SetLocalY(const Ref<GameObject>& o, float y) {
    if (!o)
        return;
    if (auto* rect = o->GetComponent<platform::RectTransform>()) {
        const Vec2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({at.x, y});
    }
}

}  // namespace

// An id with no entry gets a static empty string, so the returned reference outlives the call in
// either case.
const std::string& TutorialMainmenu::Message(const std::string& lesson) {
    static const std::map<std::string, std::string> kMessages{
        {kChest, "Collect 20 stars to open STAR CHEST!"},
        {kWheel, "Spin the CANDY WHEEL to earn amazing gifts!"},
        {kBooster, "You can start the level with these powerful boosters!"},
    };
    static const std::string kNone;
    const auto it = kMessages.find(lesson);
    return it == kMessages.end() ? kNone : it->second;
}

TutorialMainmenu::TutorialMainmenu() {
    MenuTutorials::ProvideBy<TutorialMainmenu>();
}

std::string TutorialMainmenu::ShownMessage() const {
    // The lesson's words are written only from its message, so the message is what shows.
    return Message(shown);
}

void TutorialMainmenu::Start() {
    TutorialRecord* record = TutorialRecord::Instance(world());
    if (!record)
        return;
    const int progress = record->GetActiveLevel();
    // The level must match exactly: a player already past it is not shown the lesson later.
    if (progress == kChestLevel && !record->IsMainmenuTutorialSeen(kChest)) {
        Show(chestCloseScreen, true);
        // In front of any other screen the map opens on (the rate offer waits behind it).
        ToFront(chestCloseScreen);
        Raise(chestButtonTransform, chestPlace);
        // The chest lesson has its own text on its own screen, so it bypasses ShowMessage and must
        // set `shown` itself.
        if (chestCloseScreenText)
            chestCloseScreenText->text = Message(kChest);
        Show(chestArrow, true);
        shown = kChest;
        // Marked when the lesson opens, not when it closes, so leaving the map midway does not
        // bring it back.
        record->SetMainmenuTutorialSeen(kChest);
    } else if (progress == kWheelLevel && !record->IsMainmenuTutorialSeen(kWheel)) {
        candyWheelFirstTime = true;
        Show(wheelScreen, true);
        ToFront(wheelScreen);
        Raise(wheelButtonTransform, wheelPlace);
        ShowMessage(kWheel, kWheelMessageY);
        PointHandAt(wheelSpinButton);
        record->SetMainmenuTutorialSeen(kWheel);
    }
}

void TutorialMainmenu::BoosterTutorial() {
    if (overlayUI)
        world().Destroy(overlayUI.get());
    // Cleared before the checks below: without a template or place it stays null, and the message
    // and arrow still appear.
    overlayUI = nullptr;
    if (!tutorialOverlayUITemplate.empty() && startScreenTutorialOverlayPlace)
        overlayUI = platform::GetResources().Instantiate(tutorialOverlayUITemplate,
                                                         startScreenTutorialOverlayPlace.get());
    Show(overlayUI, true);
    ShowMessage(kBooster, kBoosterMessageY);
    Show(boosterArrow, true);
}

void TutorialMainmenu::ButtonContinue() {
    if (overlayUI)
        world().Destroy(overlayUI.get());
    overlayUI = nullptr;
    Show(tutorialMessageBox, false);
    Show(chestArrow, false);
    Show(boosterArrow, false);
    // The hand is hidden, not destroyed, so PointHandAt can reuse it.
    Show(hand, false);
    // Back among the map's buttons at their own places.
    kit::PutBack(wheelButtonTransform.get(), wheelPlace);
    kit::PutBack(chestButtonTransform.get(), chestPlace);
    shown.clear();
}

// The pressed button adds the click sound; callers of ButtonContinue close the lesson silently.
void TutorialMainmenu::ButtonContinuePressed() {
    ButtonContinue();
    PlaySound(GameSounds::buttonClick, 0);
}

void TutorialMainmenu::PointHandAt(const Ref<GameObject>& target) {
    GameObject* front = frontLayer.get();
    if (!target || !front || handTemplate.empty())
        return;
    if (!hand)
        hand = platform::GetResources().Instantiate(handTemplate, front);
    if (!hand)
        return;
    // In front of the message, its fingertip (kHandOffset above and left of the hand's own
    // place, in world units) on the target's right half.
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
    if (auto* rect = hand->GetComponent<platform::RectTransform>(); rect && space) {
        const auto* targetRect = target->GetComponent<platform::RectTransform>();
        // With a centred pivot, a target 200 wide moves the tip 60 right of its middle, short of
        // the edge at 100.
        const float right = targetRect ? targetRect->rect().width * 0.3f : 0;
        const Vec2 tip = space->ScreenToCanvas(target->position().xy()) + Vec2{right, 0};
        // Subtracting the mapped origin leaves only the scale. If (0,0) maps to (500,300) and
        // (1,1) to (600,400), a unit is 100 by 100 and a world offset of 0.5 becomes 50.
        const Vec2 unit = space->WorldToCanvas({1, 1, 0}) - space->WorldToCanvas({0, 0, 0});
        // Anchors go first, because the anchored position is measured from them.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(tip + Vec2{TutorialManager::kHandOffset.x * unit.x,
                                             TutorialManager::kHandOffset.y * unit.y});
    }
    hand->SetAsLastSibling();
    Show(hand, true);
}

void TutorialMainmenu::ShowMessage(const std::string& lesson, float localY) {
    SetLocalY(tutorialMessageBox, localY);
    Show(tutorialMessageBox, true);
    ToFront(tutorialMessageBox);
    if (tutorialMessageText)
        tutorialMessageText->text = Message(lesson);
    shown = lesson;
}

void TutorialMainmenu::Raise(const Ref<GameObject>& button, kit::WidgetPlace& place) {
    // It stays where it is seen, in front of the screen the lesson opened.
    kit::LiftToFront(button.get(), frontLayer.get(), place);
}

void UnlockBoosterInfoScript::OnEnable() {
    // Enabling again restarts the full delay; a wait left from before could otherwise hide the
    // object early.
    StopAllRoutines();
    StartRoutine(_Hide());
}

Routine UnlockBoosterInfoScript::_Hide() {
    co_await Seconds(kSeconds);
    gameObject()->SetActive(false);
}

}  // namespace bonbrio
