// Closing a level: left-over moves turned into boosters, the level-complete animation and the
// success screen; out of moves and extra moves; and the feedback of every blast (points
// pop-up, the character's reactions).

#include <algorithm>
#include <cmath>
#include <optional>

#include "blast/game_manager.h"
#include "blast/level_manager.h"
#include "blast/level_screens.h"
#include "blast/player_record.h"
#include "board/game_sounds.h"
#include "boosters/booster.h"
#include "boosters/booster_controller.h"
#include "goals/requirements_controller.h"
#include "obstacles/obstacle_rules.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/services/services.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"

namespace bonbrio {

using platform::Ease;
using platform::GameObject;
using platform::Routine;
using platform::Seconds;
using platform::Vec2;
using platform::Vec3;

namespace {

std::string LevelName() {
    return "Level_" + std::to_string(Constants::ActiveLevel());
}

// Reads false when no level screens exist. The finish asks it afresh before its pauses, so a press
// lets later pauses be left out but does not cut short one already under way.
bool SkipPressed() {
    LevelScreens* ui = LevelScreens::Instance();
    return ui && ui->SkipPressed();
}

}  // namespace

// Takes each index of the random order apart into row and column: were Columns 9, index 20 would
// be row 2, column 2. On false, row and column keep what the caller put in them.
template <class Accept>
bool GameManager::DrawCell(Accept accept, int& row, int& column) {
    for (int cell : ShapesArray::RandomCellOrder(world().random())) {
        const int r = cell / Constants::Columns, c = cell % Constants::Columns;
        if (accept(r, c)) {
            row = r;
            column = c;
            return true;
        }
    }
    return false;
}

// The state must be Success before the routine runs: converting the left-over moves brings the
// count down to zero, and _DecreaseMoves would then call GameOver if it found neither Success nor
// Over.
void GameManager::LevelSuccess() {
    gameState = bonbrio::GameState::Success;
    platform::Log("Level success...");
    StartRoutine(_PlaceSuccessBoosters());
}

// Runs in three stages: left-over moves become boosters, the boosters go off one after another,
// then the animation, the success screen and the record follow. Score and stars are read at the
// end because both earlier stages can still raise them.
Routine GameManager::_PlaceSuccessBoosters() {
    if (LevelScreens* ui = LevelScreens::Instance())
        ui->ActivateSkipButton();
    co_await Seconds(changePositionDelay + 0.4f);

    // Copied because each conversion starts _DecreaseMoves, which lowers movesLeft. With five
    // moves, comparing i with the live count would let the two meet after about three conversions.
    const int leftMove = movesLeft;
    // One family for the whole finish.
    const bool rockets = world().random().Value() < 0.51f;
    changePositionDelay = 0.3f;
    LevelManager* lm = LevelManager::Instance();
    BoosterController* boosters = BoosterController::Instance();
    // Held as Refs, since a booster placed here can be gone by its turn, for instance caught in
    // the blast of an earlier one.
    std::vector<platform::Ref<GameObject>> placed;
    // A cell qualifies when it is occupied, uncaged and holds a piece whose general code the level
    // lists for left-over moves. Without a level manager none qualifies, and the loop ends at its
    // first draw.
    auto accepted = [&](int r, int c) {
        if (shapes->GetPlaceStatus(r, c) != PlaceStatus::Occupied || shapes->HasCage(r, c))
            return false;
        IShape* piece = shapes->GetShape(r, c);
        if (!piece || !lm)
            return false;
        const auto& codes = lm->TypeCodesForReaminingMoves();
        return std::find(codes.begin(), codes.end(), piece->GeneralTypeCode()) != codes.end();
    };
    for (int i = 0; i < leftMove;) {
        // Every cell is tried once in random order; with none left to take, the remaining
        // moves stay unconverted instead of the search drawing forever.
        int row = 0, column = 0;
        if (!DrawCell(accepted, row, column)) {
            platform::Log("Level success: no cell left for a remaining move");
            break;
        }
        BoosterType kind = BoosterType::Bomb;
        if (rockets)
            kind = world().random().Value() < 0.5f ? BoosterType::HorizontalRocket
                                                   : BoosterType::VerticalRocket;
        RemainingMovesAnim(row, column);
        if (!SkipPressed())
            co_await Seconds(Constants::RemainingMovesAnimationDuration);

        // A flat gain per converted move, apart from what the booster's blast earns later: four
        // moves left give 10000 points here.
        AddScore(2500);
        // Started, not awaited: the counter drops while the loop goes on to place the booster.
        StartRoutine(_DecreaseMoves(0.3f));
        IShape* booster =
            boosters ? boosters->CreateBooster(ShapeType::Yellow, kind, row, column) : nullptr;
        // The old piece goes before the booster enters the grid. DestroyShape is aimed at a cell,
        // so in the opposite order it would be aimed at the new booster.
        ObstacleRules(*shapes).DestroyShape(row, column, 0, 0, false);
        if (booster) {
            shapes->SetShape(row, column, booster);
            placed.emplace_back(booster->GetGameObject());
        }
        ++i;
    }

    // Bombs follow each other faster than their own animation, rockets a little less so.
    const float between = rockets ? Constants::RocketBoosterAnimationDuration - 0.3f
                                  : Constants::BombAnimationDuration - 0.7f;
    changePositionDelay = between;
    for (const auto& ref : placed) {
        GameObject* object = ref.get();
        Booster* booster = object ? object->GetComponent<Booster>() : nullptr;
        // A booster that is gone or already dying is passed over without a pause, so a chain
        // reaction shortens the finish.
        if (!booster || booster->IsDying() || !boosters)
            continue;
        // Set before the rearrangement, whose points pop-up takes its place on the screen from
        // hitPosition.
        hitPosition = object->position().xy();
        // The blast runs first and its cells feed the fall, the refill and the points: nine cells
        // earn 25 * 9 * 9 = 2025. The false keeps these blasts from using up moves.
        ReArrangeBoard(
            boosters->UseBooster(booster->BoostType(), booster->Row(), booster->Column()), false,
            0);
        if (!SkipPressed())
            co_await Seconds(between);
    }

    // Noted before the button is deactivated. A skipped run did not pause after its last blast, so
    // one gap is made up for below before the fireworks.
    const bool skipped = SkipPressed();
    if (LevelScreens* ui = LevelScreens::Instance())
        ui->DeactivateSkipButton();
    if (skipped)
        co_await Seconds(between);

    PlaySound(GameSounds::gameSuccessFireworks, 0);
    if (levelCompleteAnim)
        levelCompleteAnim->SetActive(true);
    co_await Seconds(Constants::LevelCompleteAnimationDuration);
    if (levelCompleteAnim)
        levelCompleteAnim->SetActive(false);

    if (LevelScreens* ui = LevelScreens::Instance())
        ui->SuccessScreenActive(starCount, score);
    // Read once, ahead of IncreaseActiveLevel, so that stars and high score are both stored for
    // the level just played.
    const int level = Constants::ActiveLevel();
    if (PlayerRecord* settings = PlayerRecord::Instance()) {
        settings->SetNumberOfStars(level, starCount);
        settings->IncreaseActiveLevel(level);
        settings->SetLevelHighscore(level, score);
    }
}

void GameManager::GameOver() {
    gameState = bonbrio::GameState::Over;
    GirlAnimate(false);
    if (LevelScreens* ui = LevelScreens::Instance())
        ui->OutOfMovesScreenActive(score);
    platform::Analytics().LevelFail(LevelName());
}

// Replaces the count instead of adding to it. Leaving the Over state also matters for later:
// _DecreaseMoves ends a level only when it is not Over already, so running out again can call
// GameOver once more.
void GameManager::KeepPlayingMoreMoves(int move) {
    movesLeft = move;
    UpdateMovesText();
    gameState = bonbrio::GameState::None;
}

void GameManager::RemainingMovesAnim(int rRow, int rCol) {
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
    platform::Resources& resources = platform::GetResources();
    if (!space || !movesText || !resources.HasTemplate(remainingMovesAnimTemplate))
        return;
    const Vec3 p = Constants::GetBoardPosition(rRow, rCol);
    const Vec2 s = space->WorldToScreen(p);
    // The direction and starting point are worked out in screen space, while the tween needs its
    // target in canvas space, hence two conversions of the same cell.
    const Vec2 target = space->WorldToCanvas(p);

    const Vec2 counter = movesText->gameObject()->position().xy();
    // The marker starts 150 units from the counter towards the cell. With the counter at (300,
    // 900) and the cell at (300, 400), d becomes (0, -1) and the start (300, 750). A cell exactly
    // on the counter leaves d zero, which must not be divided by its length.
    Vec2 d = s - counter;
    if (d.Length() > 0)
        d = d / d.Length();
    const Vec2 start = counter + d * 150;
    GameObject* marker =
        resources.Instantiate(remainingMovesAnimTemplate, space->canvas().gameObject());
    if (!marker)
        return;
    marker->SetPosition({start.x, start.y, 0});
    // The marker's down side points at the cell.
    const float angle = std::acos(std::clamp(-d.y, -1.0f, 1.0f)) / platform::kDegToRad;
    // The arc cosine yields 0 to 180 degrees and cannot tell left from right, so the sign comes
    // from the cell's side. Straight down gives 0, directly right 90.
    marker->SetLocalRotation(s.x > start.x ? angle : -angle);
    PlaySound(GameSounds::createRemainingMoveBooster, 0.1f);
    // The flight takes seven tenths of the marker's life; for the rest it stays on the cell until
    // it is destroyed.
    platform::Tweens().AnchoredMove(marker, target,
                                    Constants::RemainingMovesAnimationDuration * 7 / 10);
    world().Destroy(marker, Constants::RemainingMovesAnimationDuration);
}

void GameManager::GirlAnimate(bool happy) {
    platform::AnimationPlayer* idle = girlSkeletonIdleHappyAnim.get();
    platform::AnimationPlayer* sad = girlSkeletonSadAnim.get();
    if (happy) {
        if (!idle)
            return;
        idle->SetMix("happy", "Idle", 0);
        idle->SetAnimation(0, "happy", false);
        // Queued behind the single happy run, so the idle loop takes over when that ends.
        idle->AddAnimation(0, "Idle", true, 0);
        return;
    }
    if (!sad)
        return;
    if (idle)
        idle->gameObject()->SetActive(false);
    sad->gameObject()->SetActive(true);
    platform::TrackEntryHandle entry = sad->SetAnimation(0, "animation", false);
    if (!entry)
        return;
    // The idle figure returns when the sad animation completes. The callback holds Refs because
    // either object may be gone by then.
    entry->onComplete =
        [sadRef = platform::Ref<platform::AnimationPlayer>(sad),
         idleRef = platform::Ref<platform::AnimationPlayer>(idle)](platform::TrackEntry&) {
            if (sadRef)
                sadRef->gameObject()->SetActive(false);
            if (idleRef) {
                idleRef->gameObject()->SetActive(true);
                idleRef->SetAnimation(0, "Idle", true);
            }
        };
}

// Scene objects are looked up after the wait, not before, as they may vanish during it. A gain
// that finds the text still tweening gets no pop-up, though its points are already in the score.
Routine GameManager::_PointAnimation(int point) {
    co_await Seconds(Constants::BlockDestroyDuration);
    platform::Text* text = pointAnimText.get();
    platform::Camera* cam = platform::Camera::main(world());
    platform::TweenManager& tweens = platform::Tweens();
    // An earlier gain still on show keeps the stage.
    if (!text || !cam || tweens.IsTweening(text->gameObject()))
        co_return;
    GameObject* o = text->gameObject();
    const Vec3 screen = cam->WorldToScreenPoint({hitPosition.x, hitPosition.y, 0});
    o->SetPosition({screen.x, screen.y, 0});
    // Appended, not "+" + to_string: g++ 12 warns falsely on that join at -O3.
    text->text = std::string(1, '+').append(std::to_string(point));
    o->SetActive(true);
    // The previous pop-up left the shared text at alpha 0.1 and scale 1.5, so both are reset
    // before the new tweens start from them.
    text->color.a = 1;
    o->SetLocalScale({1, 1, 1});
    const float duration = Constants::ShakeBlockAnimationDuration;
    platform::RectTransform* rect = o->GetComponent<platform::RectTransform>();
    const float risen = (rect ? rect->anchoredPosition().y : 0) + 100;
    tweens.Scale(o, 1.5f, duration).SetEase(Ease::InOutBack);
    tweens.AnchoredMoveY(o, risen, duration).SetEase(Ease::InOutCubic);
    tweens.Fade(o, 0.1f, duration).SetEase(Ease::InOutCubic);
    co_await Seconds(duration);
    if (pointAnimText)
        pointAnimText->gameObject()->SetActive(false);
}

}  // namespace bonbrio
