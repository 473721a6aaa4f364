// The boxes, the selection and the five abilities' effects on the board.

#include "abilities/ability_controller.h"

#include <optional>

#include "abilities/ability_record.h"
#include "abilities/tutorial_reports.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/play_loop.h"
#include "obstacles/obstacle_rules.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"
#include "services/iron_source_controller.h"

namespace bonbrio {

using platform::Ease;
using platform::GameObject;
using platform::Routine;
using platform::Vec2;

namespace {

// The lessons of ability k: the first one tells about it, the second asks to use it.
int FirstLessonOf(int k) {
    // Lessons come in pairs from 11 on: ability 0 has 11 and 12, ability 4 has 19 and 20.
    return 11 + 2 * k;
}
int UseLessonOf(int k) {
    return 12 + 2 * k;
}

constexpr float kFlight = 1.0f;  // an effect's way from its box to the board

bool IsColour(ShapeType t) {
    // The same range, 0 to 5, is accepted as a colour index by ButtonAbilityColorSelect.
    return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 5;
}

// Pieces the bear cannot pull along: they are eaten where they stand.
bool StaysForTheBear(ShapeType t) {
    switch (t) {
        case ShapeType::MacaronColored:
        case ShapeType::MacaronColorless:
        case ShapeType::SurpriseBox:
        case ShapeType::Toy:
        case ShapeType::Windmill:
        case ShapeType::WrappedCandy:
            return true;
        default:
            return false;
    }
}

// The lollipop's burst and the dye's drops are named after the colour.
std::string LollipopAnimationName(ShapeType st) {
    // The strings must match the clip names in the effect: red plays PINK. Any type without a case
    // of its own, not just yellow, falls back to YELLOW.
    switch (st) {
        case ShapeType::Blue:
            return "BLUE";
        case ShapeType::Red:
            return "PINK";
        case ShapeType::Orange:
            return "ORANGE";
        case ShapeType::Green:
            return "GREEN";
        case ShapeType::Purple:
            return "PURPLE";
        default:
            return "YELLOW";
    }
}

std::string DyeAnimationName(int index) {
    static const char* const names[] = {"Yellow", "Blue", "Red", "Green", "Purple", "Orange"};
    // Entry 0 is also the fallback, so index 0 and anything out of range both give Yellow.
    return index >= 1 && index <= 5 ? names[index] : names[0];
}

void Show(const platform::Ref<GameObject>& o, bool shown) {
    if (o)
        o->SetActive(shown);
}

// Where a board cell lies on the scene canvas; the centre when there is no canvas.
Vec2 CanvasPositionOf(const platform::World& world, int row, int column) {
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world);
    return space ? space->WorldToCanvas(Constants::GetBoardPosition(row, column)) : Vec2{};
}

}  // namespace

// Registers for video rewards, gives the unlock gift when this level unlocks an ability, and draws
// the boxes last so that they show the new count.
void AbilityController::Start() {
    // A watched video comes back here, however long the service takes.
    IronSourceController::SetRewardHandler(RewardType::Ability, this,
                                           [this] { MiniTransactionVideoReward(); });
    AbilityRecord* record = AbilityRecord::Instance();
    const int level = Constants::ActiveLevel();
    for (int k = 0; k < kAbilityCount && record; ++k) {
        if (level != Constants::AbilityUnlockLevels[static_cast<std::size_t>(k)])
            continue;
        // Every start of the level gives the gift again until the lesson has been seen.
        if (!record->IsTutorialSeen(FirstLessonOf(k))) {
            // Unlocking comes first because a locked count is negative: -1 is raised to 0 and the
            // gift then counts in full. Added straight to -1, it would come out one short.
            UnlockAbility(static_cast<AbilityType>(k));
            record->SetAbilityCount(k, record->GetAbilityCount(k) + kUnlockGift);
        }
        // The first ability that matches the level ends the search, so one start gives at most one
        // gift, whether or not the lesson was already seen.
        break;
    }
    SetAbilities();
}

// Changes negative counts only, so calling it for an ability that is already unlocked keeps what
// the player has.
void AbilityController::UnlockAbility(AbilityType at) {
    AbilityRecord* record = AbilityRecord::Instance();
    const int k = static_cast<int>(at);
    if (record && record->GetAbilityCount(k) < 0)
        record->SetAbilityCount(k, 0);
}

// Redraws the boxes from the recorded counts: negative is locked, 0 shows a plus sign, and a
// positive count shows its number. It keeps no state of its own, so it has to run after a count
// changes. Without a record every box is drawn as locked.
void AbilityController::SetAbilities() {
    const AbilityRecord* record = AbilityRecord::Instance();
    for (int i = 0; i < kAbilityCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int count = record ? record->GetAbilityCount(i) : -1;
        const bool locked = count < 0;
        if (platform::Image* box = abilityBoxImages[k].get())
            box->sprite = locked ? abilityLockedBoxSprite : abilityUnlockedBoxSprite;
        Show(abilityLockImages[k], locked);
        Show(abilityCountBadges[k], !locked);
        if (platform::Text* text = abilityCountTexts[k].get()) {
            text->gameObject()->SetActive(!locked);
            if (!locked)
                text->text = count == 0 ? "+" : std::to_string(count);
        }
    }
}

// The popup has no field of its own: it is the parent of the info text, and null when that text is
// not set.
GameObject* AbilityController::UnlockPopup() const {
    return unlockAbilityInfoText ? unlockAbilityInfoText->gameObject()->parent() : nullptr;
}

// The count decides what a tap on a box does: -1 tells the unlock level, 0 opens the mini
// transactions screen, and a positive count selects the ability. Selecting spends nothing; the
// count drops only when the ability is used on the board. The click sounds even when the tap is
// then ignored.
void AbilityController::ButtonAbility(int type) {
    PlaySound(GameSounds::buttonClick, 0);
    if (type < 0 || type >= kAbilityCount)
        return;
    // A level already won or lost takes no new ability. Without a play loop there is no state to
    // ask, and the tap goes on.
    if (const PlayLoop* loop = PlayLoop::Instance()) {
        const GameState state = loop->GameState();
        if (state == GameState::Success || state == GameState::Over)
            return;
    }
    // The range check above is what makes this cast, and the array lookups by type below, valid.
    const auto at = static_cast<AbilityType>(type);
    // The box works as a toggle.
    if (isUsingAbility && activeAbility == at) {
        CloseAbilitySelection();
        return;
    }
    const AbilityRecord* record = AbilityRecord::Instance();
    const int count = record ? record->GetAbilityCount(type) : -1;
    if (count == -1) {
        if (unlockAbilityInfoText)
            unlockAbilityInfoText->text =
                "Reach Level " +
                std::to_string(Constants::AbilityUnlockLevels[static_cast<std::size_t>(type)]) +
                " to unlock!";
        if (GameObject* popup = UnlockPopup())
            popup->SetActive(true);
    } else if (count <= 0) {
        OpenMiniTransactionsScreen(type);
    } else {
        ActivateAbility(at);
    }
    SetAbilities();
}

void AbilityController::ButtonUnlockAbilityInfoClose() {
    if (GameObject* popup = UnlockPopup())
        popup->SetActive(false);
    PlaySound(GameSounds::closePopup, 0);
}

// Hides the info screens and box animations of all abilities before showing the chosen ones.
// Moving straight from one box to another therefore leaves a single selection, without a call to
// CloseAbilitySelection in between.
void AbilityController::ActivateAbility(AbilityType type) {
    Show(abilityOverlay, true);
    activeAbility = type;
    for (std::size_t k = 0; k < kAbilityCount; ++k) {
        Show(abilityOverlayInfoScreens[k], false);
        Show(abilityBoxSelectAnimations[k], false);
    }
    const auto k = static_cast<std::size_t>(type);
    Show(abilityOverlayInfoScreens[k], true);
    Show(abilityBoxSelectAnimations[k], true);
    isUsingAbility = true;
}

// Leaves activeAbility at its last value: isUsingAbility is what tells whether a selection is
// open, and the toggle in ButtonAbility tests both. The colour picker is not touched either, so it
// can stay open after the overlay has gone.
void AbilityController::CloseAbilitySelection() {
    isUsingAbility = false;
    for (std::size_t k = 0; k < kAbilityCount; ++k) {
        Show(abilityOverlayInfoScreens[k], false);
        Show(abilityBoxSelectAnimations[k], false);
    }
    Show(abilityOverlay, false);
}

// The count must be above zero here. There is no lower bound, and a step from 0 to -1 would make
// the ability read as locked.
void AbilityController::DecreaseAbilityCount(AbilityType type) {
    if (AbilityRecord* record = AbilityRecord::Instance()) {
        const int k = static_cast<int>(type);
        record->SetAbilityCount(k, record->GetAbilityCount(k) - 1);
    }
    SetAbilities();
}

// Places an effect at its ability's box, from where the caller moves it to the board. It returns
// null when there is no template name, canvas or template; callers then skip the animation and
// still change the board. The world destroys the effect after life seconds, so the pointer must
// not be kept beyond that.
GameObject* AbilityController::CreateEffect(AbilityType at, float life) {
    const std::string& name = abilityAnimationTemplates[static_cast<std::size_t>(at)];
    platform::Resources& resources = platform::GetResources();
    platform::Canvas* canvas = kit::SceneCanvas(world());
    if (name.empty() || !canvas || !resources.HasTemplate(name))
        return nullptr;
    GameObject* effect = resources.Instantiate(name, canvas->gameObject());
    if (!effect)
        return nullptr;
    if (const platform::Image* box = abilityBoxImages[static_cast<std::size_t>(at)].get())
        effect->SetPosition(box->gameObject()->position());
    world().Destroy(effect, life);
    return effect;
}

// Applies the selected ability to the tapped piece and returns the cells it struck. The list is
// empty when nothing could be done, and also for the dye, which strikes only after a colour is
// picked. The early exits close the selection without spending anything or reporting a lesson.
CellList AbilityController::UseAbility(IShape* piece) {
    PlayLoop* loop = PlayLoop::Instance();
    if (!piece || !loop || !loop->HasShapes()) {
        CloseAbilitySelection();
        return {};
    }
    const int row = piece->Row(), column = piece->Column();
    const Vec2 target = CanvasPositionOf(world(), row, column);
    CellList list;
    switch (activeAbility) {
        case AbilityType::DestroyShape: {
            constexpr float gum = Constants::AbilityGumAnimationDuration;
            if (GameObject* effect = CreateEffect(activeAbility, gum))
                platform::Tweens().AnchoredMove(effect, target, kFlight).SetEase(Ease::OutCubic);
            PlaySound(GameSounds::useBubbleGum, kFlight);
            // The hit waits for gum - BlockDestroyDuration, while the delay given to the loop is
            // gum + BlockDestroyDuration. That leaves twice BlockDestroyDuration between the hit
            // and the end of the loop's delay.
            ObstacleRules(loop->Shapes())
                .DestroyShape(row, column, gum - Constants::BlockDestroyDuration, 0, false);
            loop->SetChangePositionDelay(Constants::BlockDestroyDuration + gum);
            DecreaseAbilityCount(AbilityType::DestroyShape);
            list.push_back(Cell(row, column));
            break;
        }
        case AbilityType::DestroyRow:
            list = UseAbility1(row, column, target);
            break;
        case AbilityType::DestroyColumn:
            list = UseAbility2(row, column);
            break;
        case AbilityType::DestroyAType:
            list = UseAbility3(row, column, piece->Type(), target);
            break;
        case AbilityType::ChangeColor:
            // Only a cube takes a new colour; anything else leaves the dye unspent.
            if (!IsColour(piece->Type()) || piece->IsBooster()) {
                CloseAbilitySelection();
                return {};
            }
            // Nothing is spent yet: the cube is only remembered for the picker. _UseAbility4
            // lowers the count once a colour is chosen, so closing the picker costs nothing.
            changeColorIShape = piece;
            if (GameObject* picker = abilityColorSelectScreen.get()) {
                // The last opening left the picker at its resting height of 0, so it is put back
                // to -300 each time to give the slide its full way.
                if (auto* rect = picker->GetComponent<platform::RectTransform>())
                    rect->SetAnchoredPosition({rect->anchoredPosition().x, -300});
                picker->SetActive(true);
                platform::Tweens().AnchoredMoveY(picker, 0, 0.5f).SetEase(Ease::OutBack);
            }
            break;
    }
    // For the dye this point is reached when the picker opens, so its use lesson is reported
    // before a colour has been chosen.
    const int k = static_cast<int>(activeAbility);
    if (Constants::ActiveLevel() == Constants::AbilityUnlockLevels[static_cast<std::size_t>(k)])
        ReportObjectiveCompleted(UseLessonOf(k));
    CloseAbilitySelection();
    return list;
}

// Strikes the occupied cells of the row from column 0 outwards. Ordinary pieces slide to the mouth
// at column 0, while the ones that cannot be pulled are hit where they stand. The tapped column
// plays no part.
CellList AbilityController::UseAbility1(int row, int, Vec2 target) {
    PlayLoop* loop = PlayLoop::Instance();
    if (!loop || !loop->HasShapes())
        return {};
    if (GameObject* effect =
            CreateEffect(AbilityType::DestroyRow, Constants::AbilityBearAnimationDuration)) {
        // Horizontal positions are measured from the middle of the canvas, so -width / 2 is its
        // left edge. On a canvas 1080 wide the bear stops at -540 + 40 = -500.
        const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
        const float width = space ? space->canvas().size().x : 1080;
        platform::Tweens()
            .AnchoredMove(effect, {-width / 2 + 40, target.y - 150}, kFlight)
            .SetEase(Ease::OutCubic);
    }
    PlaySound(GameSounds::useGummyBear, kFlight);

    ShapesArray& grid = loop->Shapes();
    ObstacleRules rules(grid);
    const float mouthX = Constants::GetBoardPosition(row, 0).x;
    CellList list;
    float b = 0;
    for (int c = 0; c < Constants::Columns; ++c) {
        // Skipped cells add nothing to b, so the delays follow the pieces and not the columns.
        // With columns 0, 3 and 4 occupied, b is 0, 0.13 and 0.26.
        if (grid.GetPlaceStatus(row, c) != PlaceStatus::Occupied)
            continue;
        IShape* piece = grid.GetShape(row, c);
        // A caged piece is held by its cage: only the cage goes, so the piece keeps its place.
        if (!piece || StaysForTheBear(piece->Type()) || grid.HasCage(row, c)) {
            // b + 1.1 is the moment a pulled piece with the same b would reach the mouth: kFlight
            // plus a slide of b + 0.1. This keeps the bear's pace even when both sorts of piece
            // share a row.
            rules.DestroyShape(row, c, b + 1.1f, 0, false);
        } else {
            if (GameObject* o = piece->GetGameObject())
                platform::Tweens().MoveX(o, mouthX, b + 0.1f).SetDelay(kFlight);
            rules.DestroyShape(row, c, 1.1f, 0, false);
        }
        list.push_back(Cell(row, c));
        b += 0.13f;
    }
    loop->SetChangePositionDelay(Constants::AbilityBearAnimationDuration);
    DecreaseAbilityCount(AbilityType::DestroyRow);
    return list;
}

// Strikes the occupied cells of the column from the top row down, in time with the cane's sweep.
// The tapped row plays no part.
CellList AbilityController::UseAbility2(int, int column) {
    PlayLoop* loop = PlayLoop::Instance();
    if (!loop || !loop->HasShapes())
        return {};
    if (GameObject* effect =
            CreateEffect(AbilityType::DestroyColumn, Constants::AbilityCaneAnimationDuration)) {
        const Vec2 top = CanvasPositionOf(world(), Constants::Rows - 1, column);
        const Vec2 bottom = CanvasPositionOf(world(), 0, column);
        platform::TweenManager& tweens = platform::Tweens();
        // Both tweens move the same object, so the sweep below is delayed by the length of this
        // flight; without the delay the two would compete for its position.
        tweens.AnchoredMove(effect, top, kFlight).SetEase(Ease::OutCubic);
        // Sweeps down the column as its cells burst, one row every 0.11 s.
        tweens.AnchoredMoveY(effect, bottom.y - 100, 1.0f).SetDelay(kFlight).SetEase(Ease::Linear);
    }
    PlaySound(GameSounds::useCandyCane, kFlight);

    ShapesArray& grid = loop->Shapes();
    ObstacleRules rules(grid);
    CellList list;
    float d = 0;
    for (int r = Constants::Rows - 1; r >= 0; --r) {
        if (grid.GetPlaceStatus(r, column) == PlaceStatus::Occupied) {
            // The top row is hit at 0.9 s, just before the cane's 1 s flight ends, and the row
            // five below it at 0.9 + 5 * 0.11 = 1.45 s.
            rules.DestroyShape(r, column, d + 0.9f, 0, false);
            list.push_back(Cell(r, column));
        }
        // Holes and empty cells take their time too: the cane passes them.
        d += 0.11f;
    }
    loop->SetChangePositionDelay(Constants::AbilityCaneAnimationDuration);
    DecreaseAbilityCount(AbilityType::DestroyColumn);
    return list;
}

// Strikes each piece on the board that has the tapped piece's type, with one shared delay so that
// they are hit together. The type need not be a colour. Boosters are passed over even when their
// type matches, the tapped one included.
CellList AbilityController::UseAbility3(int, int, ShapeType st, Vec2 target) {
    PlayLoop* loop = PlayLoop::Instance();
    if (!loop || !loop->HasShapes())
        return {};
    if (GameObject* effect =
            CreateEffect(AbilityType::DestroyAType, Constants::AbilityLollipopAnimationDuration)) {
        // The clip gets the flight time as its delay, to match the move started below.
        if (auto* player = effect->GetComponent<platform::AnimationPlayer>())
            player->AddAnimation(0, LollipopAnimationName(st), false, kFlight);
        platform::Tweens().AnchoredMove(effect, target, kFlight).SetEase(Ease::OutCubic);
    }
    PlaySound(GameSounds::useRainbowLollipop, 1.6f);

    ShapesArray& grid = loop->Shapes();
    ObstacleRules rules(grid);
    CellList list;
    for (int r = 0; r < Constants::Rows; ++r)
        for (int c = 0; c < Constants::Columns; ++c) {
            if (grid.GetPlaceStatus(r, c) != PlaceStatus::Occupied)
                continue;
            const IShape* piece = grid.GetShape(r, c);
            // Caged pieces of the colour lose their cages.
            if (piece && !piece->IsBooster() && piece->Type() == st) {
                rules.DestroyShape(r, c, 1.8f, 0, false);
                list.push_back(Cell(r, c));
            }
        }
    loop->SetChangePositionDelay(Constants::AbilityLollipopAnimationDuration);
    DecreaseAbilityCount(AbilityType::DestroyAType);
    return list;
}

// An index outside 0 to 5 is ignored and leaves the picker open. A valid one serves twice in the
// routine: it names the dye's clip and it is handed to CreateShape for the new cube.
void AbilityController::ButtonAbilityColorSelect(int index) {
    if (index < 0 || index > 5)
        return;
    // The cube may have gone while the picker was open (cotton candy spread onto it): then
    // nothing is dyed and nothing spent.
    const IShape* piece = changeColorIShape.get();
    if (!piece || piece->IsDying()) {
        ButtonAbilityColorSelectClose();
        return;
    }
    // The row and column passed here only aim the effect. The routine asks the cube for its place
    // again before changing it.
    StartRoutine(_UseAbility4(piece->Row(), piece->Column(), index));
}

// Also the way out without a choice, since it leaves the count alone.
void AbilityController::ButtonAbilityColorSelectClose() {
    Show(abilityColorSelectScreen, false);
    CloseAbilitySelection();
}

// Works in two halves around a wait: it spends the dye and starts the effect at once, then swaps
// the cube near the effect's end. As the count drops before the wait, a cube that goes in the
// meantime does not give the dye back.
Routine AbilityController::_UseAbility4(int row, int column, int index) {
    // The routine keeps its own reference because another use of the dye during the wait can set
    // changeColorIShape to a different cube.
    const ShapeRef chosen = changeColorIShape;
    ButtonAbilityColorSelectClose();
    constexpr float topping = Constants::AbilityToppingAnimationDuration;
    if (GameObject* effect = CreateEffect(AbilityType::ChangeColor, topping)) {
        if (auto* player = effect->GetComponent<platform::AnimationPlayer>())
            player->SetAnimation(0, DyeAnimationName(index), false);
        platform::Tweens()
            .AnchoredMove(effect, CanvasPositionOf(world(), row, column) + Vec2{50, 50}, kFlight)
            .SetEase(Ease::OutCubic);
    }
    PlaySound(GameSounds::useTopping, 1.2f);
    if (PlayLoop* loop = PlayLoop::Instance())
        loop->SetChangePositionDelay(Constants::AbilityLollipopAnimationDuration);
    DecreaseAbilityCount(AbilityType::ChangeColor);

    // Resumes 0.2 s before the effect is destroyed, so the new cube appears while the dye is still
    // on screen.
    co_await platform::Seconds(topping - 0.2f);

    // Taps go on while the dye drips: it changes the chosen cube where it now stands, and
    // nothing once the cube has gone.
    PlayLoop* loop = PlayLoop::Instance();
    IShape* cube = chosen.get();
    if (!loop || !loop->HasShapes() || !cube || cube->IsDying())
        co_return;
    // The board may have moved during the wait, so the values passed in can point at another piece
    // by now.
    row = cube->Row();
    column = cube->Column();
    ShapesArray& grid = loop->Shapes();
    // No delay here: the outcome is checked on the next lines, and the new cube is created in this
    // cell in the same step.
    ObstacleRules(grid).DestroyShape(row, column, 0, 0, false);
    // A caged cube gives the hit to its cage and would stay under the new one: it goes
    // without counting for a goal.
    if (grid.GetShape(row, column) == cube && !cube->IsDying()) {
        // Has to be set before the cube is destroyed, or its removal could still count.
        cube->DontCheckRequirementWhenDestroy();
        world().Destroy(cube->GetGameObject());
        // This cube is destroyed directly and not through ObstacleRules, so its cell is marked
        // empty by hand before CreateShape fills it.
        grid.SetPlaceStatus(row, column, PlaceStatus::Empty);
    }
    loop->CreateShape(row, column, index);
    loop->ReArrangeBoard({}, false, 0);
}

// Returns the names in a fixed order: colour picker, unlock popup, mini transactions. Screens that
// are not set or not active are left out. Only a screen's own active flag is asked, so one under a
// hidden parent is still listed.
std::vector<std::string> AbilityController::ShownScreens() const {
    std::vector<std::string> shown;
    for (const GameObject* screen :
         {abilityColorSelectScreen.get(), UnlockPopup(), miniTransactionsScreen.get()})
        if (screen && screen->activeSelf())
            shown.push_back(screen->name());
    return shown;
}

}  // namespace bonbrio
