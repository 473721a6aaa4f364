// The play loop's start, input and tap resolution.

#include "blast/game_manager.h"

#include <algorithm>
#include <climits>

#include "abilities/ability_controller.h"
#include "abilities/tutorial_reports.h"
#include "blast/level_manager.h"
#include "blast/utilities.h"
#include "board/basic_shape.h"
#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "boosters/booster.h"
#include "boosters/booster_controller.h"
#include "goals/requirements_controller.h"
#include "obstacles/obstacle_rules.h"
#include "platform/core/world.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/services/services.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

namespace bonbrio {

using platform::GameObject;
using platform::Routine;
using platform::Seconds;
using platform::Vec2;
using platform::Vec3;

GameManager::GameManager() {
    PlayLoop::ProvideBy<GameManager>();
}
GameManager::~GameManager() = default;

// Prepares everything a tap relies on: templates, the board array, the moves, the lists of new
// blocks and the first set of matches. Without a LevelManager it still runs, with the general
// block names, an empty block list and movesLeft as it was.
void GameManager::Start() {
    platform::Resources& resources = platform::GetResources();
    LevelManager* lm = LevelManager::Instance();
    const std::map<int, std::string> names = lm ? lm->BlockTypeNames() : BuildBlockTypeNames();
    for (const auto& [code, name] : names)
        if (IsTypeCode(code) && resources.HasTemplate(name))
            blockTemplates[code] = name;

    shapes = std::make_unique<ShapesArray>();
    if (lm)
        lm->ReadLevelInfo(movesLeft);
    // Written after the level has been read, so the text shows the level's number of moves.
    UpdateMovesText();

    objectsCheckingForToy.clear();
    instantiateToyList.clear();
    instantiateList = lm ? lm->NewBlockTypesList() : std::vector<int>{};
    // Each toy occurrence is noted and then erased once, so none stays behind: from {1, T, 2, T}
    // the toy list becomes {T, T} and the random list {1, 2}.
    for (int code : instantiateList)
        if (IsToyCode(code))
            instantiateToyList.push_back(code);
    // Toys are queued, never drawn: one occurrence of each leaves the random list.
    for (int code : instantiateToyList)
        if (auto it = std::find(instantiateList.begin(), instantiateList.end(), code);
            it != instantiateList.end())
            instantiateList.erase(it);

    // A tap looks its group up in the stored matches and does not search the board, so they must
    // be ready before the first one.
    FindAllMatches();
    platform::Analytics().LevelStart("Level_" + std::to_string(Constants::ActiveLevel()));
}

void GameManager::UpdateMovesText() {
    if (movesText)
        movesText->text = std::to_string(movesLeft);
}

bool GameManager::IsPointerOverUIObject() const {
    return platform::IsPointerOverUI(world());
}

// Accepts a new press only in the None state, with no running-out in progress and no UI under the
// pointer. What passes is turned into a world point and handed to the tap routine.
void GameManager::Update() {
    const platform::Input& input = world().input();
    // The cheap checks first: the UI hit test walks the whole canvas.
    if (!input.GetMouseButtonDown() || gameState != bonbrio::GameState::None ||
        movesRunningOut > 0 || IsPointerOverUIObject())
        return;
    platform::Camera* cam = platform::Camera::main(world());
    if (!cam)
        return;
    const Vec2 screen = input.mousePosition();
    const Vec3 point = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    platform::RaycastHit2D hit = platform::Physics2D::RaycastPoint(world(), point.xy());
    // The tutorial's overlay can be hit like a piece, so it is told apart by its tag. The lessons
    // have the last word on whether the board may be tapped.
    if (!hit || hit.tag == "TutorialOverlay" || !LessonsAllowBoardTap())
        return;
    // Set before the routine starts: the routine waits across many frames, and this state makes
    // Update turn down further taps until it ends.
    gameState = bonbrio::GameState::Animating;
    hitGo = hit.gameObject;
    StartRoutine(_CheckHit(hit.gameObject));
}

// Returns a pointer into groups, valid only while that vector is unchanged, or null when the cell
// is in no group. Comparing cells exactly works because their coordinates are whole numbers.
const CellList* GameManager::FindGroupOf(const std::vector<CellList>& groups, int row,
                                         int column) const {
    const Vec2 cell = Cell(row, column);
    for (const CellList& group : groups)
        if (std::find(group.begin(), group.end(), cell) != group.end())
            return &group;
    return nullptr;
}

// Resolves one tap from start to finish. It picks the first case that fits (ability, booster, toy,
// matched block, miss), starts the board change, waits for it, then runs the end-of-move rules and
// reopens the board. The order of the cases counts: an active ability takes the tap even when the
// piece is a booster.
Routine GameManager::_CheckHit(GameObject* tapped) {
    bool isChangeColor = true;
    hitPosition = tapped->position().xy();
    auto* piece = tapped->GetComponent<BasicShape>();
    if (!piece) {
        // The tap has already locked the board, so leaving without this would block all later
        // input.
        gameState = bonbrio::GameState::None;
        co_return;
    }
    const int row = piece->Row(), column = piece->Column();
    BoosterController* boosters = BoosterController::Instance();
    ReportLessonTap(piece->IsBooster());

    AbilityController* abilities = AbilityController::Instance();
    const bool usingAbility = abilities && abilities->IsUsingAbility();
    // An ability leaves the growth flag as the last move left it.
    if (!usingAbility)
        shapes->SetCreateNewCottonCandy(true);
    float wait = 0;
    if (usingAbility) {
        // The ability sets its own drop delay over these; it costs no move.
        destroyDelay = Constants::RocketBoosterAnimationDuration;
        changePositionDelay = destroyDelay + 0.3f;
        // Boosters and matches pass true here and an ability false. The 2.6 seconds given to the
        // board are also the routine's own wait, so the two must be changed together.
        ReArrangeBoard(abilities->UseAbility(piece), false, 2.6f);
        wait = 2.6f;
    } else if (piece->IsBooster()) {
        // A piece that calls itself a booster without being of the Booster class is treated as a
        // bomb.
        const BoosterType kind = dynamic_cast<Booster*>(piece)
                                     ? static_cast<Booster*>(piece)->BoostType()
                                     : BoosterType::Bomb;
        switch (kind) {
            case BoosterType::Bomb:
                destroyDelay = Constants::BombAnimationDuration;
                break;
            case BoosterType::HorizontalRocket:
            case BoosterType::VerticalRocket:
                destroyDelay = Constants::RocketBoosterAnimationDuration;
                break;
            case BoosterType::DestroyAType:
                destroyDelay = Constants::DestroyATypeAnimation1Duration +
                               Constants::DestroyATypeAnimation2Duration;
                break;
        }
        CellList list;
        bool fired = false;
        // Neighbouring boosters are tried as a group first. The cage test comes after that, so it
        // holds back only a booster standing alone.
        if (const CellList* group = FindGroupOf(allBoosterMatches, row, column)) {
            float boosterAnimTime = 0;
            if (boosters)
                list = boosters->UseMultiBooster(*group, kind, row, column, boosterAnimTime);
            // A combination may bring its own duration; at 0 the delay chosen above for the tapped
            // kind stays.
            if (boosterAnimTime > 0)
                destroyDelay = boosterAnimTime;
            fired = true;
        } else if (!shapes->HasCage(row, column)) {
            if (boosters)
                list = boosters->UseBooster(kind, row, column);
            fired = true;
        }
        if (fired)
            GirlAnimate(true);
        // Copied only now, because a combination may just have changed destroyDelay. Both are set
        // before the board is rearranged.
        changePositionDelay = destroyDelay;
        ReArrangeBoard(std::move(list), true, destroyDelay + 0.4f);
        wait = destroyDelay + 0.4f;
    } else if (piece->Type() == ShapeType::Toy) {
        // Nothing to blast and no move used; the end of the tap still runs.
    } else if (const CellList* group = FindGroupOf(allMatches, row, column)) {
        // A copy, because the pointer leads into allMatches, and the steps below should not depend
        // on that staying as it is.
        const CellList list = *group;
        destroyDelay = 0;
        // More than four blocks glide together into a booster, which needs its own duration. The
        // limit has to agree with the one in DestroyMatches.
        changePositionDelay = list.size() > 4
                                  ? Constants::ChangePositionCreateBoosterAnimationDuration
                                  : Constants::BlockDestroyDuration;
        if (list.size() == 2)
            PlaySound(GameSounds::destroyBlock2, 0);
        else if (list.size() == 3)
            PlaySound(GameSounds::destroyBlock3, 0);
        else if (list.size() == 4)
            PlaySound(GameSounds::destroyBlock4, 0);
        DestroyMatches(list, Cell(row, column), piece->Type());
        wait = changePositionDelay + 0.4f;
    } else {
        // A miss: no move, no growth, no colour change.
        isChangeColor = false;
        // Takes back the permission given at the start of the tap, so the growth step below has
        // nothing to act on after a miss.
        shapes->SetCreateNewCottonCandy(false);
        Utilities::ShakeBlockAnim(tapped);
        wait = Constants::ShakeBlockAnimationDuration;
    }
    // A tapped toy leaves the wait at 0 and goes straight on to the closing steps.
    if (wait > 0)
        co_await Seconds(wait);

    // An ability picked meanwhile waits for its tap: nothing grows under it.
    if (AbilityController* selection = AbilityController::Instance();
        !selection || !selection->IsUsingAbility())
        ObstacleRules(*shapes).GrowCottonCandy();
    // Groups depend on the blocks' colours, so the matches are searched again after the colour
    // change. A miss skips both and keeps the stored matches.
    if (isChangeColor) {
        ObstacleRules(*shapes).ColorChangingBlocksChangeColor();
        FindAllMatches();
    }
    // The fixed wait covers the planned animations; this checks every tenth of a second until no
    // tween is left, so the board does not reopen while something still moves.
    while (platform::Tweens().PlayingCount() > 0)
        co_await Seconds(0.1f);
    // Another state may have been set during the waits, and it must not be overwritten with None.
    if (gameState == bonbrio::GameState::Animating)
        gameState = bonbrio::GameState::None;
}

// In levels 2 to 4 a block tap reports twice the level less one, and a booster tap twice the
// level: level 3 gives 5 or 6. Levels 1 and 5 have one objective each, whatever was tapped.
void GameManager::ReportLessonTap(bool booster) {
    // The first levels teach with taps: every tap reports; a lesson already over ignores it.
    switch (Constants::ActiveLevel()) {
        case 1:
            ReportObjectiveCompleted(1);
            break;
        case 2:
            ReportObjectiveCompleted(booster ? 4 : 3);
            break;
        case 3:
            ReportObjectiveCompleted(booster ? 6 : 5);
            break;
        case 4:
            ReportObjectiveCompleted(booster ? 8 : 7);
            break;
        case 5:
            ReportObjectiveCompleted(9);
            break;
        default:
            break;
    }
}

// Clears a matched group and what its neighbours give up, and for more than four blocks leaves a
// booster in the tapped cell v. The list is taken by value because cells are removed and added
// before it goes to ReArrangeBoard.
void GameManager::DestroyMatches(CellList list, Vec2 v, ShapeType st) {
    destroyWaveID = world().guids().NewGuid();
    // Cells are stored as vectors with the row in x and the column in y.
    const int vRow = static_cast<int>(v.x), vColumn = static_cast<int>(v.y);
    ObstacleRules rules(*shapes);
    CellList collected;
    if (list.size() > 4) {
        for (const Vec2& cell : list) {
            const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
            if (IShape* piece = shapes->GetShape(r, c))
                piece->ChangePosition(vRow, vColumn, ChangePositionType::CreateBooster);
            // Fades as it arrives in the tapped cell.
            rules.DestroyShape(r, c, 0.3f, 0, true);
            const CellList around = rules.DestroyElementsAround(r, c, st, 0, 0);
            collected.insert(collected.end(), around.begin(), around.end());
        }
        // The size decides the booster: 5 or 6 blocks give a rocket, across or upright with equal
        // chance, 7 or 8 a bomb, and 9 or more keep this default.
        BoosterType kind = BoosterType::DestroyAType;
        if (list.size() <= 6)
            kind = world().random().Value() < 0.5f ? BoosterType::HorizontalRocket
                                                   : BoosterType::VerticalRocket;
        else if (list.size() <= 8)
            kind = BoosterType::Bomb;
        BoosterController* boosters = BoosterController::Instance();
        if (IShape* booster =
                boosters ? boosters->CreateBooster(st, kind, vRow, vColumn) : nullptr) {
            // Placed after the loop, which has just destroyed the block in this same cell; done
            // earlier, the booster would be destroyed with it.
            shapes->SetShape(vRow, vColumn, booster);
            // The cell is filled again, so it must not be reported as emptied. If no booster was
            // made, it stays in the list like the others.
            std::erase(list, v);
        }
    } else {
        for (const Vec2& cell : list) {
            const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
            rules.DestroyShape(r, c, 0, 0, false);
            const CellList around = rules.DestroyElementsAround(r, c, st, 0, 0);
            collected.insert(collected.end(), around.begin(), around.end());
        }
    }
    // Joined only now: adding to list inside the loops would invalidate their iterators and treat
    // neighbours as matched blocks.
    list.insert(list.end(), collected.begin(), collected.end());
    ReArrangeBoard(std::move(list), true, 0.7f);
}

// Looks from the row above shapeRow to the top of the board for an occupied cell whose object is
// stable. Without a LevelManager every position counts as available.
bool GameManager::UpperRowsHasStableObjects(int shapeRow, int column) const {
    LevelManager* lm = LevelManager::Instance();
    for (int r = shapeRow + 1; r < Constants::Rows; ++r)
        if ((!lm || lm->IsPositionAvailable(r, column)) &&
            shapes->GetPlaceStatus(r, column) == PlaceStatus::Occupied &&
            shapes->IsStableObject(r, column))
            return true;
    return false;
}

bool GameManager::LowerRowsHaveStableObject(int shapeRow, int column, int targetRow) const {
    LevelManager* lm = LevelManager::Instance();
    // Both ends are left out: from row 6 to target row 2 it looks at rows 5, 4 and 3.
    for (int r = shapeRow - 1; r > targetRow; --r)
        if ((!lm || lm->IsPositionAvailable(r, column)) &&
            shapes->GetPlaceStatus(r, column) == PlaceStatus::Occupied &&
            shapes->IsStableObject(r, column))
            return true;
    return false;
}

// Zero and negative points are ignored, so the score cannot fall through this call.
void GameManager::AddScore(std::int64_t points) {
    if (points <= 0)
        return;
    // The sum is made in 64 bits and capped before it is narrowed: 2147483000 plus 1000 gives
    // 2147483647 instead of overflowing.
    score = static_cast<int>(std::min<std::int64_t>(score + points, INT_MAX));
    // The stars follow from the new total, so the score is updated first. Without a
    // RequirementsController starCount keeps its value.
    if (RequirementsController* goals = RequirementsController::Instance())
        starCount = goals->SetScore(score);
}

// Creates a piece at a position but does not enter it in the board array; that is left to the
// caller. Returns null for a code without a template, a failed instantiation or an object without
// a BasicShape, so the result has to be checked.
IShape* GameManager::MakePiece(int type, Vec3 position) {
    auto it = blockTemplates.find(type);
    if (it == blockTemplates.end())
        return nullptr;
    GameObject* object = platform::GetResources().Instantiate(it->second);
    if (!object)
        return nullptr;
    object->SetPosition(position);
    return object->GetComponent<BasicShape>();
}

// Places the piece and enters it under the same row and column, so picture and array agree. If no
// piece can be made, the cell keeps what it had.
void GameManager::CreateShape(int row, int col, int type) {
    if (IShape* piece = MakePiece(type, Constants::GetBoardPosition(row, col)))
        shapes->SetShape(row, col, piece);
}

}  // namespace bonbrio
