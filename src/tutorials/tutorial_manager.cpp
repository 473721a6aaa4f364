/*
 * Runs the level's lessons as a chain of steps. Start picks the level's opening lesson and either
 * starts the _Combo routine or calls PowerUpTutorialPart1. Each step opens overlays, brings its
 * targets forward and ends in ShowMessageBox, which sets shown, the number that AllowsBoardTap,
 * AwaitedAbility and ButtonContinue judge by. ObjectiveCompleted takes the step down again, stores
 * it as seen and starts the follow-up lesson if there is one. The closing work has to come before
 * the follow-up, because both use the same overlays, hand, message box and list of highlighted
 * pieces.
 */
#include "tutorials/tutorial_manager.h"

#include <optional>

#include "abilities/ability_controller.h"
#include "board/basic_shape.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/play_loop.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "scenes/kit/canvas.h"
#include "tutorials/tutorial_record.h"

namespace bonbrio {

using platform::GameObject;
using platform::Routine;
using platform::Seconds;
using platform::Vec2;
using platform::Vec3;

namespace {

// Where boosters lie on the board, over every block.
constexpr float kBoosterDepth = -6;

// Built on the first call and kept for the whole run, so references handed out by Message stay
// valid. Keys are lesson numbers, and a follow-up's key is its first lesson's plus one, as with 3
// and 4 or 11 and 12.
const std::map<int, std::string>& Messages() {
    static const std::map<int, std::string> messages{
        {1, "Tap on 2 or more adjacent cubes of the same color to pop them!"},
        {2, "Blast the required cubes to reach the goal and complete the levels!"},
        {3, "Tap on these 5 purple blocks"},
        {4, "Good job! Now, tap on the booster to blast the entire row or column!"},
        {5, "Tap the blocks to create the \"Cola\" booster"},
        {6, "Well done! Pop the Cola bottle to blast the blocks around it!"},
        {7, "9 connected blocks of the same color create the spiral candy booster"},
        {8, "Excellent! Now, pop the Spiral Candy to blast all orange cubes!"},
        {9, "Combine two boosters and create the Super Booster. Let's try!"},
        {10, "Let's bring the Cupcake to the bottom!"},
        {11, "You can use the Bubble Gum to get rid of one single block"},
        {12, "Let's try!"},
        {13, "Gummy Bear feasts himself on an entire row"},
        {14, "Use Gummy Bear to see the row disappearing into his mouth!"},
        {15, "Candy Cane blasts the entire column of blocks in the blink of an eye"},
        {16, "Try and see how Candy Cane makes things a lot easier!"},
        {17, "Rainbow Lollipop removes all blocks of a certain color"},
        {18, "Let's use Rainbow Lollipop to blast the color you\u2019ve picked from the board!"},
        {19, "Candy Dye can magically change the color of a certain cube"},
        {20, "Try and see how it works!"},
        {21, "Destroy the Cracker by blasting any block around it!"},
        {22, "Destroy the Macaron by blasting any block around it!"},
        {23, "Crack the Cage by blasting any block around it!"},
        {24,
         "Unwrap the Wrapped Candy by blasting any block around it! You can pop the Unwrapped "
         "Candy now!"},
        {25, "Destroy the Colored Macaron by blasting the same colored block around it!"},
        {26, "Collect the Bubble by blasting the block under it!"},
        {27, "Complete all colors on the Color Mill to destroy it!"},
        {28, "Spreading Gum will grow unless you destroy at least one of them!"},
        {29,
         "Destroy the Surprise Box by blasting the same colored block around it. Let's get the "
         "surprise!"},
        {30, "Rooster Lollipop can only be destroyed by a booster!"},
        {31,
         "Remove all the toppings by blasting any block around the Macaron one-by-one! You can "
         "pop the Macaron now!"},
    };
    return messages;
}

// Each cell holds the row in x and the column in y. The order matters: _Combo points the hand at
// the first cell of the list. Lessons 4, 6 and 8 have no entry because _TutorialBooster searches
// the board for their booster, lesson 2 points at the goals, and 11, 13, 15, 17 and 19 show an
// ability button instead of a cell.
const std::map<int, CellList>& BlockLists() {
    static const std::map<int, CellList> lists{
        {1, {Cell(2, 4), Cell(3, 4)}},
        {3, {Cell(3, 3), Cell(3, 4), Cell(4, 3), Cell(4, 4), Cell(5, 3)}},
        {5, {Cell(3, 3), Cell(3, 4), Cell(3, 5), Cell(4, 3), Cell(4, 4), Cell(4, 5), Cell(5, 4)}},
        {7,
         {Cell(3, 3), Cell(3, 4), Cell(3, 5), Cell(4, 3), Cell(4, 4), Cell(4, 5), Cell(5, 3),
          Cell(5, 4), Cell(5, 5)}},
        {9, {Cell(4, 3), Cell(4, 4)}},
        {10, {Cell(8, 4)}},
        {12, {Cell(2, 5)}},
        {14, {Cell(1, 3)}},
        {16, {Cell(2, 3)}},
        {18, {Cell(1, 6)}},
        {20, {Cell(1, 5)}},
        {21, {Cell(3, 3)}},
        {22, {Cell(6, 3)}},
        {23, {Cell(5, 4)}},
        {24, {Cell(4, 4)}},
        {25, {Cell(4, 2)}},
        {26, {Cell(4, 4)}},
        {27, {Cell(4, 2)}},
        {28, {Cell(2, 4)}},
        {29, {Cell(7, 1)}},
        {30, {Cell(4, 3)}},
        {31, {Cell(5, 2)}},
    };
    return lists;
}

// Scene references may be missing, so a null one is passed over here and callers need no check of
// their own.
void Show(const platform::Ref<GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}

void ToFront(const platform::Ref<GameObject>& o) {
    if (o)
        o->SetAsLastSibling();
}

}  // namespace

TutorialManager::TutorialManager() {
    TutorialReports::ProvideBy<TutorialManager>();
}

// The fixed levels are tested before the ability unlock levels, so a level found in both gets its
// board lesson. The third value tells _Combo whether the continue button ends the lesson; where it
// is false, as on levels 1 to 5, the player has to tap and a hand is shown.
TutorialManager::Opening TutorialManager::LessonOfLevel(int level) {
    switch (level) {
        case 1:
            return {1, Step::Board, false};
        case 2:
            return {3, Step::Board, false};
        case 3:
            return {5, Step::Board, false};
        case 4:
            return {7, Step::Board, false};
        case 5:
            return {9, Step::Board, false};
        case 6:
            return {10, Step::Board, true};
        case 10:
            return {21, Step::Board, true};
        case 19:
            return {22, Step::Board, true};
        case 27:
            return {23, Step::Board, true};
        case 33:
            return {24, Step::Board, true};
        case 51:
            return {25, Step::Board, true};
        case 63:
            return {26, Step::Board, true};
        case 72:
            return {27, Step::Board, true};
        case 95:
            return {28, Step::Board, true};
        case 108:
            return {31, Step::Board, true};
        case 114:
            return {29, Step::Board, true};
        case 129:
            return {30, Step::Board, true};
        default:
            break;
    }
    // The first ability unlocked at this level wins. Ability 0 gives lesson 11 and ability 2 gives
    // 11 + 2 * 2 = 15.
    for (int a = 0; a < AbilityController::kAbilityCount; ++a)
        if (level == Constants::AbilityUnlockLevels[static_cast<std::size_t>(a)])
            return {IntroLessonOf(a), Step::Ability, true};
    // A default Opening has lesson 0, which Start takes as nothing to show.
    return {};
}

// The empty fallback is static because a reference is returned; a local string would be gone by
// the time the caller read it.
const std::string& TutorialManager::Message(int lesson) {
    static const std::string none;
    const auto it = Messages().find(lesson);
    return it == Messages().end() ? none : it->second;
}

const CellList& TutorialManager::Cells(int lesson) {
    static const CellList none;
    const auto it = BlockLists().find(lesson);
    return it == BlockLists().end() ? none : it->second;
}

// Between 11 and 19 only the odd numbers count: 13 introduces an ability and is continued by the
// button, while 14 waits for that ability to be used. Lessons 1 and 3 to 9 wait for a tap, so they
// are left out as well.
bool TutorialManager::HasContinueButton(int lesson) {
    return lesson == 2 || lesson == 10 || (lesson >= 11 && lesson <= 19 && lesson % 2 == 1) ||
           (lesson >= 21 && lesson <= kLessonCount);
}

// With no record object, nothing counts as seen and the lessons show.
bool TutorialManager::Seen(int num) const {
    const TutorialRecord* record = TutorialRecord::Instance();
    return record && record->IsTutorialSeen(num);
}

void TutorialManager::Start() {
    const Opening opening = LessonOfLevel(Constants::ActiveLevel());
    // Only a level's first lesson is compared with the record: its follow-up shows only as its
    // continuation within one play.
    if (opening.lesson == 0 || Seen(opening.lesson))
        return;
    // The board lesson is a routine because it waits before pointing at anything; the ability
    // lesson is set up completely within this call.
    if (opening.step == Step::Board)
        StartRoutine(_Combo(opening.lesson, opening.continueButton));
    else
        PowerUpTutorialPart1(opening.lesson);
}

std::string TutorialManager::ShownMessage() const {
    return shown > 0 ? Message(shown) : std::string();
}

// Integer division gives both lessons of a pair the same ability, so the second test keeps only
// the later one. With 14 shown, (14 - 11) / 2 is 1, whose introduction is 13, and 13 + 1 matches.
// With 13 shown the ability is again 1 but 14 does not match, so the result is -1. With nothing
// shown, (0 - 11) / 2 is -5 and fails the range test.
int TutorialManager::AwaitedAbility() const {
    const int ability = AbilityOfLesson(shown);
    if (ability >= 0 && ability < AbilityController::kAbilityCount &&
        shown == IntroLessonOf(ability) + 1)
        return ability;
    return -1;
}

bool TutorialManager::AllowsBoardTap() const {
    if (shown == 0)
        return true;  // the overlay alone decides: it lets through what stands before it
    if (HasContinueButton(shown))
        return false;  // the lesson wants its message read and continued
    const int ability = AwaitedAbility();
    // Lessons 1 and 3 to 9 arrive here: they ask for a tap on the board itself.
    if (ability < 0)
        return true;
    // An ability lesson's cell takes the tap only as the target of its ability.
    const AbilityController* abilities = AbilityController::Instance();
    return abilities && abilities->IsUsingAbility() &&
           static_cast<int>(abilities->ActiveAbility()) == ability;
}

// ---- Opening and closing -------------------------------------------------------------------

void TutorialManager::OpenOverlays() {
    platform::Resources& resources = platform::GetResources();
    // A step opens fresh overlays; the hidden ones of the step before have done their part.
    if (overlaySprite)
        world().Destroy(overlaySprite.get());
    if (overlayUI)
        world().Destroy(overlayUI.get());
    overlaySprite = tutorialOverlaySpriteTemplate.empty()
                        ? nullptr
                        : resources.Instantiate(tutorialOverlaySpriteTemplate);
    overlayUI = tutorialOverlayUITemplate.empty()
                    ? nullptr
                    : resources.Instantiate(tutorialOverlayUITemplate, canvasRT.get());
    if (girlRibbon && canvasRT) {
        // The ribbon's place is noted before it moves and only while none is stored. Taking it
        // again on a later step would record the front position, and ObjectiveCompleted would then
        // put the ribbon back in the wrong place.
        if (girlRibbonIndex < 0 && girlRibbon->parent() == canvasRT.get())
            girlRibbonIndex = girlRibbon->GetSiblingIndex();
        girlRibbon->SetParent(canvasRT.get());
        girlRibbon->SetAsLastSibling();
    }
}

void TutorialManager::ShowOverlays(bool shownNow) {
    Show(overlaySprite, shownNow);
    Show(overlayUI, shownNow);
}

// Pass reorder as false to keep the box where it already stands among its siblings, as _Tutorial2
// does.
void TutorialManager::ShowMessageBox(int messageNo, bool reorder) {
    const bool withButton = HasContinueButton(messageNo);
    Show(continueButton, withButton);
    TextLayout(withButton);
    Show(tutorialMessageBox, true);
    if (reorder) {
        ToFront(tutorialMessageBox);
        // The quit dialog stays reachable in front of the message.
        ToFront(quitScreen);
    }
    if (tutorialMessageText)
        tutorialMessageText->text = Message(messageNo);
    // From here on board taps and the continue button are judged by this lesson. Until this line
    // runs shown is still 0, for instance during the waits in _Combo and _TutorialBooster.
    shown = messageNo;
}

// With the button the text area is moved up and made less tall, leaving room beneath it. The width
// set in the scene is kept.
void TutorialManager::TextLayout(bool withButton) {
    platform::RectTransform* rect = tutorialMessageTextRT.get();
    if (!rect)
        return;
    rect->SetAnchoredPosition({0, withButton ? 80.0f : 30.0f});
    rect->SetSizeDelta({rect->sizeDelta().x, withButton ? 150.0f : 200.0f});
}

void TutorialManager::PlaceMessageBox(float screenHeightShare) {
    GameObject* box = tutorialMessageBox.get();
    auto* rect = box ? box->GetComponent<platform::RectTransform>() : nullptr;
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
    if (!rect || !space)
        return;
    // A whole pixel row, as the screen counts them.
    const int height = world().screen().height;
    // Only a share of exactly 0.5 selects the middle; every other value gives an eighth of the
    // height. On a screen 1334 pixels high the results are 667 and 166, the fraction being
    // dropped.
    const int y = screenHeightShare == 0.5f ? height / 2 : height / 8;
    const Vec2 at = space->ScreenToCanvas({box->position().x, static_cast<float>(y)});
    // The box is anchored at the canvas's centre, so its anchored position is a canvas point.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, at.y});
}

// Moves the piece towards the viewer by its depth alone in front of the overlay, and remembers it
// for LowerHighlighted. A cell that is not occupied is skipped, so a lesson may bring forward
// fewer pieces than its list names.
void TutorialManager::Highlight(int row, int column) {
    PlayLoop* loop = PlayLoop::Instance();
    if (!loop || !loop->HasShapes())
        return;
    ShapesArray& grid = loop->Shapes();
    if (grid.GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return;
    IShape* piece = grid.GetShape(row, column);
    GameObject* o = piece ? piece->GetGameObject() : nullptr;
    if (!o)
        return;
    const Vec3 at = Constants::GetBoardPosition(row, column);
    o->SetPosition({at.x, at.y, kHighlightDepth});
    highlighted.emplace_back(o);
}

void TutorialManager::LowerHighlighted() {
    PlayLoop* loop = PlayLoop::Instance();
    for (const platform::Ref<GameObject>& o : highlighted) {
        auto* piece = o ? o->GetComponent<BasicShape>() : nullptr;
        if (!piece || !loop || !loop->HasShapes())
            continue;
        // The piece's present row and column are used, not those it was highlighted at, since the
        // board may have moved it in between.
        const int row = piece->Row(), column = piece->Column();
        ShapesArray& grid = loop->Shapes();
        // A piece that its cell no longer holds is left alone, because that place on the board now
        // belongs to something else.
        if (grid.GetPlaceStatus(row, column) != PlaceStatus::Occupied ||
            grid.GetShape(row, column) != piece)
            continue;
        const Vec3 at = Constants::GetBoardPosition(row, column);
        const Vec3 now = o->position();
        // Only a piece still standing where it was brought forward; one on its way moves on.
        if (now.x != at.x || now.y != at.y || now.z != kHighlightDepth)
            continue;
        // Boosters return to their own depth of -6 and other pieces to the depth of their cell;
        // giving a booster the cell's depth would lose its place over the blocks.
        o->SetPosition({at.x, at.y, piece->IsBooster() ? kBoosterDepth : at.z});
    }
    // Skipped pieces are forgotten too, so the next lesson starts with an empty list.
    highlighted.clear();
}

// The offset puts the fingertip on the point: for a point at (1, 2) the hand stands at (1.22, 0.4)
// with depth -9. The position is stored even when there is no hand object to move.
void TutorialManager::PlaceHand(Vec3 point) {
    handAt = {point.x + kHandOffset.x, point.y + kHandOffset.y, kHandDepth};
    GameObject* o = hand.get();
    if (!o)
        return;
    // The hand is drawn over the interface, so it stands on the canvas where the point is seen.
    auto* rect = o->GetComponent<platform::RectTransform>();
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
    if (rect && space)
        rect->SetAnchoredPosition(space->WorldToCanvas(handAt));
    else
        o->SetPosition(handAt);
    // Needed when a hand is reused, since _TutorialBooster hides it while the board settles.
    o->SetActive(true);
}

void TutorialManager::RemoveHand() {
    if (hand)
        world().Destroy(hand.get());
    // _TutorialBooster makes a new hand only when this reference is null.
    hand = nullptr;
}

void TutorialManager::RaiseAbilityButton(int ability) {
    // It stays where it is seen, in front of the interface overlay.
    const auto i = static_cast<std::size_t>(ability);
    // The button's original place is written to buttonPlaces, which PutBackAbilityButton needs
    // later. The ability must be a valid index; lessons 11 to 20 give 0 to 4.
    kit::LiftToFront(abilityButtons[i].get(), canvasRT.get(), buttonPlaces[i]);
}

void TutorialManager::PutBackAbilityButton(int ability) {
    // Back at its own place in the row.
    const auto i = static_cast<std::size_t>(ability);
    kit::PutBack(abilityButtons[i].get(), buttonPlaces[i]);
}

// ---- The lessons -----------------------------------------------------------------------------

Routine TutorialManager::_Combo(int messageNo, bool contButtonActive) {
    // The overlays go up at once, while the pieces and the message follow two seconds later. The
    // cells can be held by reference across the wait because they live in a static table.
    OpenOverlays();
    const CellList& cells = Cells(messageNo);
    co_await Seconds(2);
    for (const Vec2& cell : cells)
        Highlight(static_cast<int>(cell.x), static_cast<int>(cell.y));
    // A lesson ended by the button gets no hand, which is why ObjectiveCompleted has none to
    // remove for lessons 10 and 21 to 31.
    if (!contButtonActive) {
        RemoveHand();
        if (!handTemplate.empty())
            hand = platform::GetResources().Instantiate(handTemplate, canvasRT.get());
        if (!cells.empty())
            PlaceHand(Constants::GetBoardPosition(static_cast<int>(cells[0].x),
                                                  static_cast<int>(cells[0].y)));
    }
    ShowMessageBox(messageNo, true);
}

void TutorialManager::PowerUpTutorialPart1(int messageNo) {
    OpenOverlays();
    ShowMessageBox(messageNo, true);
    PlaceMessageBox(0.125f);
    // Comes after the message box has been moved to the front, so that the button ends up in front
    // of the box as well as the overlay.
    RaiseAbilityButton(AbilityOfLesson(messageNo));
}

// Runs directly from ObjectiveCompleted when the introduction is continued. It brings forward both
// things the player needs, the ability's button and the target cell, such as row 2, column 5 for
// lesson 12, with the hand on the button.
void TutorialManager::PowerUpTutorialPart2(int messageNo) {
    OpenOverlays();
    for (const Vec2& cell : Cells(messageNo))
        Highlight(static_cast<int>(cell.x), static_cast<int>(cell.y));
    const int ability = AbilityOfLesson(messageNo);
    RemoveHand();
    if (!handTemplate.empty())
        hand = platform::GetResources().Instantiate(handTemplate, canvasRT.get());
    if (GameObject* button = abilityButtons[static_cast<std::size_t>(ability)].get()) {
        const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
        // A canvas button's position is a screen point, while PlaceHand expects a world point and
        // converts it back to the canvas itself.
        PlaceHand(space ? space->ScreenToWorld(button->position().xy()) : button->position());
    }
    ShowMessageBox(messageNo, true);
    PlaceMessageBox(0.5f);
    // The overlays were made anew above, so the button raised by PowerUpTutorialPart1 has to be
    // brought in front again.
    RaiseAbilityButton(ability);
}

Routine TutorialManager::_Tutorial2() {
    // Waits until the popped blocks are gone and the others have dropped. The overlays shown next
    // are those of lesson 1, which ObjectiveCompleted only hid, so none are created here.
    co_await Seconds(Constants::BlockDestroyDuration +
                     Constants::ChangePositionDropAnimationDuration);
    ShowOverlays(true);
    // The goals are drawn in front of the interface overlay.
    if (overlayUI && requirementsRT) {
        overlayUI->SetParent(requirementsRT.get());
        overlayUI->SetAsFirstSibling();
    }
    ShowMessageBox(2, false);
    Show(arrow, true);
}

Routine TutorialManager::_TutorialBooster(int tutNo) {
    // Hidden rather than destroyed, so that the same hand can point at the booster once it is
    // found.
    Show(hand, false);
    co_await Seconds(Constants::BlockDestroyDuration +
                     Constants::ChangePositionDropAnimationDuration);
    OpenOverlays();
    co_await Seconds(Constants::BombAnimationDuration);  // the booster is being made
    PlayLoop* loop = PlayLoop::Instance();
    int row = -1, column = -1;
    if (loop && loop->HasShapes()) {
        ShapesArray& grid = loop->Shapes();
        // The row test in both loop conditions ends the search at the first booster, going row by
        // row from row 0 and, within a row, from column 0.
        for (int r = 0; r < Constants::Rows && row < 0; ++r)
            for (int c = 0; c < Constants::Columns && row < 0; ++c)
                if (grid.GetPlaceStatus(r, c) == PlaceStatus::Occupied)
                    if (const IShape* piece = grid.GetShape(r, c); piece && piece->IsBooster()) {
                        row = r;
                        column = c;
                    }
    }
    // Leaving here keeps shown at 0, and the follow-up lesson is not stored as seen.
    if (row < 0) {
        // No booster to point at: the board is not left covered.
        ShowOverlays(false);
        RemoveHand();
        if (girlRibbon && girlRibbonIndex >= 0)
            girlRibbon->SetSiblingIndex(girlRibbonIndex);
        co_return;
    }
    Highlight(row, column);
    if (!hand && !handTemplate.empty())
        hand = platform::GetResources().Instantiate(handTemplate, canvasRT.get());
    PlaceHand(Constants::GetBoardPosition(row, column));
    ShowMessageBox(tutNo, true);
}

void TutorialManager::ObjectiveCompleted(int num) {
    if (num < 1 || num > kLessonCount)
        return;
    const auto n = static_cast<std::size_t>(num);
    // Makes a repeated report harmless. The local flag does this even when there is no record to
    // ask, and the range test above keeps the index inside the array, whose entry 0 is unused.
    if (isCompleted[n] || Seen(num))
        return;
    isCompleted[n] = true;
    if (TutorialRecord* record = TutorialRecord::Instance())
        record->SetTutorialSeen(num);

    ShowOverlays(false);
    Show(tutorialMessageBox, false);
    Show(arrow, false);
    if (girlRibbon && girlRibbonIndex >= 0)
        girlRibbon->SetSiblingIndex(girlRibbonIndex);
    // Has to run before the follow-up starts: PowerUpTutorialPart2 highlights its cell within this
    // same call, and lowering afterwards would push that piece back too.
    LowerHighlighted();
    // Cleared before the switch, because PowerUpTutorialPart2 sets it to the next lesson straight
    // away.
    shown = 0;

    switch (num) {
        case 1:
            StartRoutine(_Tutorial2());
            RemoveHand();
            break;
        case 2:
            if (arrow)
                world().Destroy(arrow.get());
            arrow = nullptr;
            break;
        case 3:
        case 5:
        case 7:
            // The follow-up is the next number: popping the blocks of lesson 3 leads to lesson 4
            // about the booster they made.
            StartRoutine(_TutorialBooster(num + 1));
            break;
        case 4:
        case 6:
        case 8:
        case 9:
            RemoveHand();
            break;
        case 11:
        case 13:
        case 15:
        case 17:
        case 19:
            PowerUpTutorialPart2(num + 1);
            break;
        case 12:
        case 14:
        case 16:
        case 18:
        case 20:
            RemoveHand();
            // The button has stayed raised since the introduction, through both lessons of the
            // pair, and goes back only after the ability has been used.
            PutBackAbilityButton(AbilityOfLesson(num));
            break;
        default:
            break;
    }
}

void TutorialManager::ButtonContinue() {
    // Only a lesson that shows its button ends with it; the others wait for what they ask.
    if (tutorialMessageText && tutorialMessageBox && tutorialMessageBox->activeSelf() &&
        HasContinueButton(shown))
        ObjectiveCompleted(shown);
    // The click sounds on every press, even one that ends no lesson.
    PlaySound(GameSounds::buttonClick, 0);
}

}  // namespace bonbrio
