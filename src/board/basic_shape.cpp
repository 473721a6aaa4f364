/*
 * Gives a board piece its movement, destruction, goal report and sprite changes, mostly as
 * routines that wait on timers while the board's logic carries on. The row, column and dying flag
 * change at once, and the visible object follows later. Destruction starts a burst or fade, then
 * removes the object, and OnDestroy reports the piece to the goals. Toys take an extra path: once
 * at the bottom of their column they wait out their fall, empty their cell, ask for a rearrange
 * and leave.
 */
#include "board/basic_shape.h"

#include <algorithm>

#include "board/block_catalogue.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/goal_tracker.h"
#include "board/level_layout.h"
#include "board/play_loop.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio {

using platform::Ease;
using platform::GameObject;
using platform::Routine;
using platform::Seconds;
using platform::Tweens;
using platform::Vec3;

namespace {

// Read when a move or sprite change is requested and handed to the routine, so a later change of
// the delay does not affect one already waiting.
float CurrentChangePositionDelay() {
    PlayLoop* gm = PlayLoop::Instance();
    return gm ? gm->ChangePositionDelay() : 0.0f;
}

std::string WithIndex(const char* prefix, int index) {
    std::string name = prefix;
    name += std::to_string(index);
    return name;
}

}  // namespace

// "Sprites/Blocks/Block#3" gives "Block#3", the form SpriteChangeAnim compares with; a path
// without a slash is returned whole.
std::string SpriteNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void BasicShape::OnEnable() {
    spriteRenderer = gameObject()->GetComponent<platform::SpriteRenderer>();
    if (spriteRenderer && spriteRenderer->sprite)
        spriteName = SpriteNameOf(spriteRenderer->sprite->path);
}

// The cell is updated before the animation starts, so code that reads row and column during the
// fall already sees the destination.
void BasicShape::ChangePosition(int newRow, int newCol, ChangePositionType changeType) {
    row = newRow;
    column = newCol;
    StartRoutine(_ChangePosition(Constants::GetBoardPosition(newRow, newCol), changeType,
                                 CurrentChangePositionDelay()));
}

Routine BasicShape::_ChangePosition(Vec3 target, ChangePositionType changeType, float delay) {
    GameObject* self = gameObject();
    switch (changeType) {
        case ChangePositionType::Drop:
            if (delay > 0)
                co_await Seconds(delay);
            Tweens()
                .Move(self, target, Constants::ChangePositionDropAnimationDuration)
                .SetEase(Ease::OutBounce);
            // The tween runs on its own; this wait only keeps the routine alive for the length of
            // the move.
            co_await Seconds(Constants::ChangePositionDropAnimationDuration);
            break;
        case ChangePositionType::Shuffle:
            if (delay > 0)
                co_await Seconds(delay);
            Tweens()
                .Move(self, target, Constants::ChangePositionShuffleAnimationDuration)
                .SetEase(Ease::Linear);
            co_await Seconds(Constants::ChangePositionShuffleAnimationDuration);
            break;
        case ChangePositionType::CreateBooster: {
            // Slides into the tapped cell at its own depth.
            const Vec3 to{target.x, target.y, self->position().z};
            Tweens()
                .Move(self, to, Constants::ChangePositionCreateBoosterAnimationDuration)
                .SetEase(Ease::InBack);
            co_await Seconds(Constants::ChangePositionCreateBoosterAnimationDuration);
            break;
        }
    }
}

// True when no cell exists below in this column, so the bottom may lie above row 0. With holes at
// rows 0 and 1, row 2 is the bottom; if row 0 exists, it is not. Row 0 passes without a layout,
// higher rows do not.
bool BasicShape::IsBottomRow(int r, int c) const {
    const LevelLayout* lm = LevelLayout::Instance();
    for (int below = 0; below < r; ++below)
        if (!lm || lm->IsPositionAvailable(below, c))
            return false;
    return true;
}

void BasicShape::CheckForToy() {
    StartRoutine(_CheckForToy());
}

Routine BasicShape::_CheckForToy() {
    PlayLoop* gm = PlayLoop::Instance();
    if (type != ShapeType::Toy || !gm || !IsBottomRow(row, column))
        co_return;
    // The toy is listed once, however often it is checked, and stays listed until LeaveToyList
    // removes it.
    auto& waiting = gm->ObjectsCheckingForToy();
    if (std::find(waiting.begin(), waiting.end(), gameObject()) == waiting.end())
        waiting.emplace_back(gameObject());
    // Let the toy's own fall end first.
    co_await Seconds(gm->ChangePositionDelay() + Constants::ChangePositionDropAnimationDuration +
                     Constants::BlockDestroyDuration);
    // A toy checked several times in one tap leaves once: a later wake finds it going.
    if (dying)
        co_return;
    // Fetched again because the play loop may have gone during the wait.
    gm = PlayLoop::Instance();
    if (!gm)
        co_return;
    // The cell must be empty before ReArrangeBoard runs, and row and column are read after the
    // wait, so they name the cell the toy is in now. Setting dying here is what stops the other
    // waiting checks.
    gm->Shapes().SetPlaceStatus(row, column, PlaceStatus::Empty);
    dying = true;
    StartRoutine(_Destroy(Constants::BlockDestroyDuration, 0, false));
    gm->ReArrangeBoard({Cell(row, column)}, false, 0);
}

void BasicShape::Destroy(float preBurstDelay, float postBurstDelay, bool isCreatingBooster) {
    dying = true;
    StartRoutine(_Destroy(preBurstDelay, postBurstDelay, isCreatingBooster));
}

// An ordinary piece lasts preBurstDelay + BlockDestroyDuration + postBurstDelay. A piece that a
// goal still needs skips the burst and lasts only the two delays.
Routine BasicShape::_Destroy(float preBurstDelay, float postBurstDelay, bool isCreatingBooster) {
    GameObject* self = gameObject();
    if (type == ShapeType::Toy)
        PlaySound(GameSounds::cupcakeGirlSound, 0);
    if (preBurstDelay > 0)
        co_await Seconds(preBurstDelay);
    if (type == ShapeType::Cracker)
        PlaySound(GameSounds::breakCracker, 0);  // at the break: the wait is already over

    GoalTracker* goals = GoalTracker::Instance();
    if (goals && goals->IsShapeRequired(this)) {
        // The goal flight shows this piece's collection once its object is gone.
        if (postBurstDelay > 0)
            co_await Seconds(postBurstDelay);
    } else {
        if (isBooster && self->childCount() > 0)
            world().Destroy(self->GetChild(0));
        GameObject* dieAnim = self->Find("DieAnim");
        if (isCreatingBooster || !dieAnim) {
            Tweens().Fade(self, 0, Constants::BlockDestroyDuration);
        } else {
            const Vec3 p = dieAnim->position();
            // Lower z is nearer to the viewer, so -9 puts the burst in front of the blocks.
            dieAnim->SetPosition({p.x, p.y, -9});
            if (spriteRenderer)
                spriteRenderer->color.a = 0;
            dieAnim->SetActive(true);
            // Detached so that it can outlive the piece: it ends on its own timer,
            // BlockDieAnimDuration, while a child would go with its parent.
            dieAnim->SetParent(nullptr);
            world().Destroy(dieAnim, Constants::BlockDieAnimDuration);
            if (type == ShapeType::Cage) {
                if (GameObject* lock = self->Find("Lock"))
                    if (auto* lockRenderer = lock->GetComponent<platform::SpriteRenderer>())
                        lockRenderer->color.a = 0;
                Tweens().Fade(self, 0, Constants::BlockDieAnimDuration);
            }
        }
        co_await Seconds(Constants::BlockDestroyDuration + postBurstDelay);
    }

    if (type == ShapeType::Toy) {
        // The request for a new toy and the removal from the list come before the object goes.
        if (PlayLoop* gm = PlayLoop::Instance())
            gm->SetInstantiateNewToy(true);
        LeaveToyList();
    }
    world().Destroy(self);
}

// Also sweeps out references whose objects are already gone, so the list does not gather dead
// entries.
void BasicShape::LeaveToyList() {
    PlayLoop* gm = PlayLoop::Instance();
    if (!gm)
        return;
    auto& waiting = gm->ObjectsCheckingForToy();
    std::erase_if(waiting, [this](const platform::Ref<GameObject>& o) {
        return !o || o.get() == gameObject();
    });
}

// Goals are counted here, when the object really ends, and not when Destroy is called. The list is
// cleaned again for toys removed without going through _Destroy.
void BasicShape::OnDestroy() {
    GoalTracker* goals = GoalTracker::Instance();
    if (checkReqWhenDestroy && goals)
        goals->CheckRequirements(this, 0);
    if (type == ShapeType::Toy)
        LeaveToyList();
}

void BasicShape::ChangeSprite(bool toBooster, int listCount) {
    if (isBooster || type == ShapeType::Toy)
        return;
    const int colour = static_cast<int>(type);
    const char* prefix = IsColorChangingCode(generalTypeCode) ? "ColorChanging#" : "Block#";
    if (toBooster) {
        // The larger limit has to be tested first. The icon numbers do not follow group size: 9 or
        // more takes booster-2, 7 or 8 takes booster-3, fewer takes booster-1. Colour 2 in a group
        // of 8 gives "booster-3-icon#2".
        if (listCount >= 9)
            prefix = "booster-2-icon#";
        else if (listCount >= 7)
            prefix = "booster-3-icon#";
        else
            prefix = "booster-1-icon#";
    }
    SpriteChangeAnim(WithIndex(prefix, colour));
}

void BasicShape::SpriteChangeAnim(const std::string& name) {
    if (!spriteRenderer || spriteName == name)
        return;
    // Recorded before the delay, so asking again for the same sprite while the change is pending
    // starts no second routine.
    spriteName = name;
    StartRoutine(_SpriteChangeAnim(name, CurrentChangePositionDelay()));
}

// The name is taken by value because the routine goes on after its caller has returned.
Routine BasicShape::_SpriteChangeAnim(std::string name, float delay) {
    // The new hint shows once the pieces have landed.
    if (delay > 0)
        co_await Seconds(delay);
    // A piece that began to die during the wait must not be changed: the fade back to full alpha
    // would make it visible again in the middle of its burst.
    if (!spriteRenderer || dying)
        co_return;
    spriteRenderer->color.a = 0.5f;
    spriteRenderer->sprite = platform::GetResources().LoadSprite("Sprites/Blocks/" + name);
    Tweens()
        .Fade(spriteRenderer.get(), 1, Constants::SpriteChangeAnimationDuration)
        .SetEase(Ease::OutCubic);
}

}  // namespace bonbrio
