/*
 * Turns one fired booster, or a group of touching ones, into hits on the cells of the grid. A
 * single firing enters at UseBooster, which switches to the method of its kind; when a rocket or a
 * blast meets another loaded booster it calls UseBooster again, so a chain is a recursion whose
 * cell lists are appended to the outer list. A combination enters at UseMultiBooster, which counts
 * the kinds in the group, uses the group up and then runs one joint effect. Grid and drop delay
 * both belong to the PlayLoop singleton, and without it the effects return empty lists. Two
 * coroutines carry on after the call has returned, so they hold their objects in Refs.
 */
#include "boosters/booster_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/basic_shape.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/play_loop.h"
#include "boosters/booster.h"
#include "obstacles/obstacle_rules.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"

namespace bonbrio {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kRows = Constants::Rows;
constexpr int kColumns = Constants::Columns;

// Adds at the end and filters nothing, so a cell reached by two effects can stand in the result
// twice.
void Append(CellList& to, const CellList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Null both without a play loop and before it has shapes, so one test at the head of a method
// covers both cases.
ShapesArray* Grid() {
    PlayLoop* gm = PlayLoop::Instance();
    return gm && gm->HasShapes() ? &gm->Shapes() : nullptr;
}

void SetChangePositionDelay(float d) {
    if (PlayLoop* gm = PlayLoop::Instance())
        gm->SetChangePositionDelay(d);
}

Booster* BoosterAt(ShapesArray& grid, int row, int column) {
    return PieceAs<Booster>(grid.GetShape(row, column));
}

// Degrees about the view axis from straight down to `dir`, positive towards the right.
float AngleFromDown(Vec2 dir) {
    // A zero vector has no direction and would divide by zero below, so it counts as pointing
    // down.
    const float len = dir.Length();
    if (len <= 0)
        return 0;
    // Rounding can push the quotient a little past 1, where acos gives NaN, hence the clamp. For
    // dir (1, 0) the cosine is 0 and the result 90 degrees; for (-1, 0) it is -90, since acos
    // alone cannot tell left from right.
    const float cosine = std::clamp(-dir.y / len, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) / platform::kDegToRad;
    return dir.x > 0 ? degrees : -degrees;
}

bool IsRocket(BoosterType t) {
    return t == BoosterType::HorizontalRocket || t == BoosterType::VerticalRocket;
}

}  // namespace

GameObject* BoosterController::Effect(const std::string& name, int row, int column, float z,
                                      float rotation, float life) {
    // An effect without a template shows the resources' magenta square for its life.
    if (name.empty())
        return nullptr;
    GameObject* effect = platform::GetResources().Instantiate(name);
    const Vec3 p = Constants::GetBoardPosition(row, column);
    effect->SetPosition({p.x, p.y, z});
    effect->SetLocalRotation(rotation);
    // The end is scheduled right here, so callers can ignore the result. UseDestroyAType uses it
    // only at once, to choose an animation.
    world().Destroy(effect, life);
    return effect;
}

// The result is null when the template is missing or yields no object, so a caller has to test it
// before it enters the piece on the grid.
IShape* BoosterController::CreateBooster(ShapeType st, BoosterType bt, int row, int column) {
    std::string name;
    switch (bt) {
        case BoosterType::HorizontalRocket:
            name = "HorizontalRocket";
            PlaySound(GameSounds::createRocket, 0.1f);
            break;
        case BoosterType::VerticalRocket:
            name = "VerticalRocket";
            PlaySound(GameSounds::createRocket, 0.1f);
            break;
        case BoosterType::Bomb:
            name = "Bomb";
            PlaySound(GameSounds::createBomb, 0.1f);
            break;
        case BoosterType::DestroyAType:
            // The colour is part of the template name: a colour with the value 2 asks for
            // "DestroyAType#2", the same form that Booster::OwnSpriteName builds.
            name = "DestroyAType#" + std::to_string(static_cast<int>(st));
            PlaySound(GameSounds::createDestroyAType, 0.1f);
            break;
    }
    platform::Resources& resources = platform::GetResources();
    if (!resources.HasTemplate(name))
        return nullptr;
    GameObject* object = resources.Instantiate(name);
    if (!object)
        return nullptr;
    const Vec3 p = Constants::GetBoardPosition(row, column);
    object->SetPosition({p.x, p.y, -6});
    return object->GetComponent<Booster>();
}

// bType alone picks the effect; the piece at the cell is only told that it goes off. The returned
// list already holds the cells of every booster set off along the way.
CellList BoosterController::UseBooster(BoosterType bType, int row, int column) {
    CellList list;
    ShapesArray* grid = Grid();
    if (!grid)
        return list;
    // This comes before the effect walks the grid, because it clears the booster flag. With bombs
    // at (4, 4) and (4, 5), the first blast fires the second bomb, whose own blast covers (4, 4)
    // again; with the flag still set the two would fire each other without end.
    if (Booster* booster = BoosterAt(*grid, row, column))
        booster->UseBooster();
    switch (bType) {
        case BoosterType::HorizontalRocket:
            list = UseHorizontalRocket(row, column, true, 0.5f);
            PlaySound(GameSounds::useRocket, 0);
            break;
        case BoosterType::VerticalRocket:
            list = UseVerticalRocket(row, column, true, 0.5f);
            PlaySound(GameSounds::useRocket, 0);
            break;
        case BoosterType::Bomb:
            list = UseBomb(row, column);
            PlaySound(GameSounds::useBomb, 0);
            break;
        case BoosterType::DestroyAType:
            list = UseDestroyAType(row, column);
            PlaySound(GameSounds::useDestroyAType, 0);
            // The second sound waits for the end of the first phase, the moment the arrows leave.
            PlaySound(GameSounds::useRocket, Constants::DestroyATypeAnimation1Duration);
            break;
    }
    return list;
}

CellList BoosterController::UseHorizontalRocket(int row, int column, bool anim,
                                                float initialDelay) {
    return Rocket(row, column, anim, initialDelay, false);
}

CellList BoosterController::UseVerticalRocket(int row, int column, bool anim, float initialDelay) {
    return Rocket(row, column, anim, initialDelay, true);
}

// Shared by both directions: a vertical rocket varies the row, a horizontal one the column.
// Combinations that show their own larger sweep pass anim as false.
CellList BoosterController::Rocket(int row, int column, bool anim, float initialDelay,
                                   bool vertical) {
    CellList list;
    ShapesArray* grid = Grid();
    if (!grid)
        return list;
    if (anim)
        Effect(horizontalBoosterTemplate, row, column, -9, vertical ? 90.0f : 0.0f,
               Constants::RocketBoosterAnimationDuration);
    // The rocket's own cell goes at once and is not listed.
    if (grid->GetPlaceStatus(row, column) == PlaceStatus::Occupied && grid->GetShape(row, column))
        ObstacleRules(*grid).DestroyShape(row, column, 0, 0, false);
    // The delay grows by 0.05 with the distance, so the bursts run outwards on both sides
    // together. With an initial delay of 0.5, a cell three steps away bursts at 0.65.
    float d = initialDelay;
    const int steps = vertical ? kRows : kColumns;
    // Both arms take as many steps as the board has cells in that direction, so either edge is
    // reached from anywhere. Steps past the edge are not filtered here: RocketInsideMethod relies
    // on GetPlaceStatus not answering Occupied for them.
    for (int k = 0; k < steps; ++k) {
        if (vertical) {
            Append(list, RocketInsideMethod(row + k, column, d));
            Append(list, RocketInsideMethod(row - k, column, d));
        } else {
            Append(list, RocketInsideMethod(row, column + k, d));
            Append(list, RocketInsideMethod(row, column - k, d));
        }
        d += 0.05f;
    }
    // Set after the loop, so it follows the delays set by boosters fired on the way. It is the
    // same wherever the rocket stands, because d has grown by the full number of steps.
    SetChangePositionDelay(d + Constants::BlockDestroyDuration);
    return list;
}

// Handles one cell of a sweep and returns what the caller has to list: nothing for an empty cell
// or a caged booster, the whole chain for a loaded booster, else the cell itself.
CellList BoosterController::RocketInsideMethod(int r, int c, float destroyDelay) {
    ShapesArray* grid = Grid();
    if (!grid || grid->GetPlaceStatus(r, c) != PlaceStatus::Occupied)
        return {};
    IShape* piece = grid->GetShape(r, c);
    if (!piece)
        return {};
    if (piece->IsBooster()) {
        // The cage has to be looked at before firing: a caged booster keeps its flag and its
        // place, so its cell is not reported as hit.
        if (grid->HasCage(r, c)) {
            ObstacleRules(*grid).DestroyShape(r, c, destroyDelay, 0,
                                              false);  // only the cage breaks
            return {};
        }
        auto* booster = dynamic_cast<Booster*>(piece);
        // The booster met here starts at once with its own timing; destroyDelay is applied only to
        // cages and plain pieces.
        return booster ? UseBooster(booster->BoostType(), r, c) : CellList{};
    }
    ObstacleRules(*grid).DestroyShape(r, c, destroyDelay, 0, false);
    return {Cell(r, c)};
}

CellList BoosterController::BlastSquare(int row, int column, int radius, float pieceDelay,
                                        float cagedBoosterDelay) {
    CellList list;
    ShapesArray* grid = Grid();
    if (!grid)
        return list;
    // Radius 1 gives 3 x 3 cells and radius 2 gives 5 x 5. Near an edge the bounds run off the
    // board, and the status test skips those cells.
    for (int r = row - radius; r <= row + radius; ++r) {
        for (int c = column - radius; c <= column + radius; ++c) {
            if (grid->GetPlaceStatus(r, c) != PlaceStatus::Occupied)
                continue;
            IShape* piece = grid->GetShape(r, c);
            if (!piece)
                continue;
            // The centre is tested before the booster branch, so the source of the blast can never
            // be fired again from inside its own square.
            if (r == row && c == column) {
                // The two times add up to BombAnimationDuration, which is also the drop delay that
                // both bomb methods set.
                ObstacleRules(*grid).DestroyShape(
                    r, c, Constants::BlockDestroyDuration,
                    Constants::BombAnimationDuration - Constants::BlockDestroyDuration, false);
                list.push_back(Cell(r, c));
            } else if (piece->IsBooster()) {
                if (grid->HasCage(r, c)) {
                    ObstacleRules(*grid).DestroyShape(r, c, cagedBoosterDelay, 0, false);
                } else if (auto* booster = dynamic_cast<Booster*>(piece)) {
                    // The chained booster's method reports the cells, so the booster's own cell is
                    // not pushed here as well.
                    Append(list, UseBooster(booster->BoostType(), r, c));
                }
            } else {
                ObstacleRules(*grid).DestroyShape(r, c, pieceDelay, 0, false);
                list.push_back(Cell(r, c));
            }
        }
    }
    return list;
}

CellList BoosterController::UseBomb(int row, int column) {
    if (!Grid())
        return {};
    // Starting this much earlier lets a burst of BlockDestroyDuration end together with the bomb
    // animation. If the animation took 1.0 and the burst 0.3, the pieces would start at 0.7.
    const float burst = Constants::BombAnimationDuration - Constants::BlockDestroyDuration;
    CellList list = BlastSquare(row, column, 1, burst, burst);
    // Comes after the blast, so that this call follows those of any boosters the blast set off.
    SetChangePositionDelay(Constants::BombAnimationDuration);
    return list;
}

CellList BoosterController::UseDestroyAType(int row, int column) {
    CellList list;
    ShapesArray* grid = Grid();
    if (!grid)
        return list;
    IShape* self = grid->GetShape(row, column);
    if (!self)
        return list;
    // The colour is read from the piece that stands at the cell, so this has to happen before the
    // loop below destroys it.
    const ShapeType colour = self->Type();
    const int colourIndex = static_cast<int>(colour);

    if (GameObject* start = Effect(destroyATypeStartAnimTemplate, row, column, -9, 0,
                                   Constants::DestroyATypeAnimation1Duration)) {
        // The order has to follow the numeric values of ShapeType, since the colour is the index:
        // 2 plays "Red". The range test below keeps other types from reading past the six names.
        static const char* kColourNames[] = {"Yellow", "Blue", "Red", "Green", "Purple", "Orange"};
        if (auto* player = start->GetComponent<platform::AnimationPlayer>();
            player && colourIndex >= 0 && colourIndex < 6)
            player->SetAnimation(0, kColourNames[colourIndex], false);
    }
    Vec3 origin = Constants::GetBoardPosition(row, column);
    origin.z -= 1;
    const float phase1 = Constants::DestroyATypeAnimation1Duration;
    const float phase2 = Constants::DestroyATypeAnimation2Duration;
    // A colour without an entry gives an empty name. No arrow flies then, but the pieces still
    // burst on time.
    const std::string arrowName =
        colourIndex >= 0 && colourIndex < static_cast<int>(destroyATypeArrowTemplates.size())
            ? destroyATypeArrowTemplates[colourIndex]
            : std::string();

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (grid->GetPlaceStatus(r, c) != PlaceStatus::Occupied || grid->HasCage(r, c))
                continue;
            IShape* piece = grid->GetShape(r, c);
            // The clearer itself passes this test only because UseBooster has already cleared its
            // flag. Called directly on a loaded clearer, this method would leave the clearer's own
            // cell untouched. Other boosters are passed over, even those of the same type.
            if (!piece || piece->IsBooster() || piece->Type() != colour)
                continue;
            if (r == row && c == column) {
                // The first phase and the second are passed apart here and as one sum for the
                // other cells, so both add up to the same total.
                ObstacleRules(*grid).DestroyShape(r, c, phase1, phase2, false);
            } else {
                Vec3 target = Constants::GetBoardPosition(r, c);
                // Origin and target are shifted by the same step, so the arrow keeps its depth
                // during the flight.
                target.z -= 1;
                if (!arrowName.empty() && platform::GetResources().HasTemplate(arrowName)) {
                    if (GameObject* arrow = platform::GetResources().Instantiate(arrowName)) {
                        arrow->SetPosition(origin);
                        // The arrow's point (its bottom) looks at the target.
                        arrow->SetLocalRotation(AngleFromDown((target - origin).xy()));
                        platform::TweenManager& tweens = platform::Tweens();
                        auto* renderer = arrow->GetComponent<platform::SpriteRenderer>();
                        // The arrow stands at the clearer through the first phase, is made opaque
                        // and then flies for the second. The callback runs long after this method
                        // has returned, so it captures a Ref and tests it; a plain pointer could
                        // dangle by then.
                        tweens.NewSequence()
                            .SetTarget(arrow)
                            .AppendInterval(phase1)
                            .AppendCallback(
                                [renderer = platform::Ref<platform::SpriteRenderer>(renderer)] {
                                    if (renderer)
                                        renderer->color.a = 1;
                                })
                            .Append(tweens.Move(arrow, target, phase2));
                        world().Destroy(arrow, phase1 + phase2);
                    }
                }
                // The piece bursts when its arrow arrives, and the arrow is removed after the same
                // total time.
                ObstacleRules(*grid).DestroyShape(r, c, phase1 + phase2, 0, false);
            }
            list.push_back(Cell(r, c));
        }
    }
    SetChangePositionDelay(Constants::BlockDestroyDuration + phase1 + phase2);
    return list;
}

// The kind of the tapped booster is not used: the counts over the whole group decide. The returned
// list begins with the group's own cells, and the cells of the joint effect follow.
CellList BoosterController::UseMultiBooster(const CellList& group, BoosterType, int row, int column,
                                            float& boosterAnimTime) {
    CellList result;
    boosterAnimTime = 0;
    ShapesArray* grid = Grid();
    if (!grid)
        return result;
    // The kinds have to be counted before the next loop, which strips the flags and destroys the
    // pieces.
    int rockets = 0, bombs = 0, clearers = 0;
    for (const Vec2& cell : group) {
        // In a cell list x holds the row and y the column.
        const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
        if (Booster* b = BoosterAt(*grid, r, c)) {
            if (IsRocket(b->BoostType()))
                ++rockets;
            else if (b->BoostType() == BoosterType::Bomb)
                ++bombs;
            else
                ++clearers;
        }
    }
    // The group is used up without firing its boosters one by one.
    for (const Vec2& cell : group) {
        const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
        // The flag goes before the joint effect runs, so a blast or sweep that crosses the group
        // meets plain pieces and does not fire them singly.
        if (IShape* piece = grid->GetShape(r, c))
            piece->SetIsBooster(false);
        ObstacleRules(*grid).DestroyShape(r, c, 0, 0, false);
        result.push_back(cell);
    }
    // The strongest pairing wins and the surplus adds nothing. One clearer, one bomb and two
    // rockets turn cubes into bombs; three bombs make one big blast; one bomb and two rockets make
    // the triple rocket. A group with a single booster matches no branch and returns just its own
    // cell.
    if (clearers >= 2) {
        Append(result, UseDodecahedron(row, column));
        boosterAnimTime = Constants::DodecahedronAnimationDuration;
    } else if (clearers == 1 && bombs >= 1) {
        Append(result, UseMultiBombOrRocket(row, column, true));
    } else if (clearers == 1 && rockets >= 1) {
        Append(result, UseMultiBombOrRocket(row, column, false));
    } else if (clearers == 0 && bombs >= 2) {
        Append(result, UseBigBomb(row, column));
    } else if (clearers == 0 && bombs == 1 && rockets >= 1) {
        Append(result, UseTripleRocket(row, column));
    } else if (clearers == 0 && bombs == 0 && rockets >= 2) {
        Append(result, UseHorizontalVerticalRocket(row, column));
    }
    return result;
}

// A piece the square swelled but did not take (a caged cube, a toy, a windmill) goes back to
// its own size instead of staying larger than its neighbours.
platform::Routine BoosterController::_SettleSurvivor(platform::GameObject* object, float burst) {
    // The Ref is taken before the wait, because the piece may be destroyed while the routine
    // sleeps.
    platform::Ref<platform::GameObject> piece(object);
    co_await platform::Seconds(burst);
    if (!piece || piece->IsDestroyPending())
        co_return;
    const auto* shape = piece->GetComponent<BasicShape>();
    if (shape && !shape->IsDying())
        platform::Tweens().Scale(piece.get(), Vec3(1, 1, 1), 0.3f);
}

// Hits everything up to eight cells away in growing squares. Boosters are not fired here but go
// through DestroyShape like other pieces. No drop delay is set; UseMultiBooster reports the length
// of the effect through boosterAnimTime instead.
CellList BoosterController::UseDodecahedron(int row, int column) {
    CellList list;
    ShapesArray* grid = Grid();
    if (!grid)
        return list;
    Effect(dodecahedronAnimTemplate, row, column, -9, 0, Constants::DodecahedronAnimationDuration);
    for (int ring = 1; ring <= 8; ++ring) {
        // Ring 1 bursts at 0.5, ring 3 at 0.7 and ring 8 at 1.2. The swelling takes 0.5 and is
        // delayed by p - 0.5, so it ends just as the burst begins.
        const float p = 0.5f + 0.1f * static_cast<float>(ring - 1);
        for (int r = row - ring; r <= row + ring; ++r) {
            for (int c = column - ring; c <= column + ring; ++c) {
                const Vec2 cell = Cell(r, c);
                // Each pass covers the full square, inner cells included. Skipping the listed ones
                // makes every cell burst once, with the delay of the smallest ring that contains
                // it; the centre goes with ring 1.
                if (std::find(list.begin(), list.end(), cell) != list.end() ||
                    grid->GetPlaceStatus(r, c) != PlaceStatus::Occupied)
                    continue;
                list.push_back(cell);
                IShape* piece = grid->GetShape(r, c);
                if (piece)
                    platform::Tweens()
                        .Scale(piece->GetGameObject(), Vec3(1.1f, 1.1f, 1), 0.5f)
                        .SetEase(platform::Ease::InOutBack)
                        .SetDelay(p - 0.5f);
                ObstacleRules(*grid).DestroyShape(r, c, p, 0, false);
                if (piece)
                    StartRoutine(_SettleSurvivor(piece->GetGameObject(), p));
            }
        }
    }
    PlaySound(GameSounds::useDodecahedron, 0.6f);
    return list;
}

CellList BoosterController::UseMultiBombOrRocket(int row, int column, bool isBomb) {
    CellList result;
    ShapesArray* grid = Grid();
    if (!grid)
        return result;
    // The tapped booster is dying but still stands in the grid's reference.
    IShape* tapped = grid->GetShape(row, column);
    if (!tapped)
        return result;
    // The tapped booster decides the colour, whichever member of the group it is.
    const ShapeType colour = tapped->Type();
    Vec3 screenMain;
    if (platform::Camera* cam = platform::Camera::main())
        screenMain = cam->WorldToScreenPoint(Constants::GetBoardPosition(row, column));

    std::vector<platform::Ref<GameObject>> created;
    BoosterType kind = BoosterType::Bomb;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (grid->GetPlaceStatus(r, c) != PlaceStatus::Occupied || grid->HasCage(r, c))
                continue;
            IShape* piece = grid->GetShape(r, c);
            if (!piece || piece->IsBooster() || piece->Type() != colour)
                continue;
            ObstacleRules(*grid).DestroyShape(r, c, 0, 0, false);
            DistributeBoosters(r, c, screenMain);
            // Each converted cube draws its own direction; with bombs the kind stays as it was set
            // above.
            if (!isBomb)
                kind = world().random().Value() < 0.5f ? BoosterType::HorizontalRocket
                                                       : BoosterType::VerticalRocket;
            if (IShape* booster = CreateBooster(colour, kind, r, c)) {
                // The new piece has to be on the grid before anything fires, since UseBooster
                // looks it up there by its cell.
                grid->SetShape(r, c, booster);
                // Held as Refs, because an earlier explosion can destroy a booster that is still
                // waiting its turn.
                created.emplace_back(booster->GetGameObject());
            }
        }
    }
    if (!created.empty()) {
        // The first booster in scan order fires now, and its cells go back to the caller. It has
        // to be read before the list is moved into the routine, which sets off the rest.
        if (auto* first = created.front() ? created.front()->GetComponent<Booster>() : nullptr)
            Append(result, UseBooster(first->BoostType(), first->Row(), first->Column()));
        StartRoutine(_ExplodeMultiBoosters(std::move(created), isBomb));
    }
    return result;
}

void BoosterController::DistributeBoosters(int row, int col, Vec3 screenMain) {
    // The crackle belongs to the conversion itself: it sounds even where no spark can be shown.
    PlaySound(GameSounds::createRemainingMoveBooster, 0.1f);
    if (electricShortAnimTemplate.empty() ||
        !platform::GetResources().HasTemplate(electricShortAnimTemplate))
        return;
    const std::optional<kit::CanvasSpace> space = kit::CanvasSpace::Of(world());
    if (!space)
        return;
    const Vec3 cell = Constants::GetBoardPosition(row, col);
    const Vec2 target = space->WorldToScreen(cell);
    // The same cell is needed in two systems: the start and the angle are worked out on the
    // screen, while the tween moves the spark in canvas coordinates.
    const Vec2 inCanvas = space->WorldToCanvas(cell);
    Vec2 dir = target - screenMain.xy();
    // The tapped cell itself has length 0, keeps a zero direction and starts its spark right at
    // the centre.
    if (dir.Length() > 0)
        dir = dir / dir.Length();
    // The spark starts 150 out from the tapped booster towards its cell: with the booster at (300,
    // 400) and the cell at (300, 700) it starts at (300, 550). A cell nearer than 150 lies behind
    // the start, and the spark flies back to it.
    const Vec2 start = screenMain.xy() + dir * 150;
    GameObject* spark = platform::GetResources().Instantiate(electricShortAnimTemplate,
                                                             space->canvas().gameObject());
    if (!spark)
        return;
    spark->SetPosition({start.x, start.y, 0});
    spark->SetLocalRotation(AngleFromDown(target - start));
    // The flight takes eight tenths of the spark's life, so it rests at the cell for the last
    // fifth.
    platform::Tweens().AnchoredMove(spark, inCanvas,
                                    Constants::RemainingMovesAnimationDuration * 8 / 10);
    world().Destroy(spark, Constants::RemainingMovesAnimationDuration);
}

platform::Routine BoosterController::_ExplodeMultiBoosters(
    std::vector<platform::Ref<GameObject>> created, bool isBomb) {
    const float step =
        isBomb ? Constants::BombAnimationDuration : Constants::RocketBoosterAnimationDuration;
    // The booster fired by UseMultiBombOrRocket gets its animation and the drop after it before
    // the next one starts.
    co_await platform::Seconds(Constants::ChangePositionDropAnimationDuration + step);
    // Index 0 has already been fired, so the loop begins at 1.
    for (std::size_t i = 1; i < created.size(); ++i) {
        GameObject* object = created[i].get();
        Booster* booster = object ? object->GetComponent<Booster>() : nullptr;
        PlayLoop* gm = PlayLoop::Instance();
        // Tested again on each turn, because earlier explosions may have fired or destroyed this
        // booster. A skipped one costs no time, as the wait stands at the end of the loop.
        if (!booster || !booster->IsBooster() || booster->IsDying() || !gm)
            continue;
        gm->SetHitPosition(object->position().xy());
        // Row and column are read only now, since the board may have dropped the booster after it
        // was made.
        gm->ReArrangeBoard(UseBooster(booster->BoostType(), booster->Row(), booster->Column()),
                           false, 0);
        co_await platform::Seconds(step);
    }
}

CellList BoosterController::UseBigBomb(int row, int column) {
    if (!Grid())
        return {};
    Effect(bigBombAnimTemplate, row, column, -9, 0, Constants::BombAnimationDuration);
    // The square is 5 x 5 here. Plain pieces wait only for BlockDestroyDuration, and cages break
    // at once.
    CellList list = BlastSquare(row, column, 2, Constants::BlockDestroyDuration, 0);
    SetChangePositionDelay(Constants::BombAnimationDuration);
    PlaySound(GameSounds::useBomb, 0);
    return list;
}

CellList BoosterController::UseTripleRocket(int row, int column) {
    CellList list;
    Effect(horizontalBigBoosterTemplate, row, column, -9, 0,
           Constants::BigBoosterAnimationDuration);
    Effect(horizontalBigBoosterTemplate, row, column, -9, 90,
           Constants::BigBoosterAnimationDuration);
    // Three rows and three columns around the tapped cell are swept without single animations, as
    // the two big sweeps stand for all six. At row 0 the sweep of row -1 finds no occupied cell
    // and adds nothing.
    for (int r : {row, row - 1, row + 1})
        Append(list, UseHorizontalRocket(r, column, false, 0));
    for (int c : {column, column - 1, column + 1})
        Append(list, UseVerticalRocket(row, c, false, 0));
    PlaySound(GameSounds::useRocket, 0);
    return list;
}

// Rocket itself plays no sound, so the crossing pair is heard once, from here.
CellList BoosterController::UseHorizontalVerticalRocket(int row, int column) {
    CellList list = UseHorizontalRocket(row, column, true, 0.5f);
    Append(list, UseVerticalRocket(row, column, true, 0.5f));
    PlaySound(GameSounds::useRocket, 0);
    return list;
}

void BoosterController::ChangeSprites(const CellList& matchList) {
    ShapesArray* grid = Grid();
    if (!grid)
        return;
    // The size of the group picks the picture: four cells pass false and 4, five pass true and 5.
    const int count = static_cast<int>(matchList.size());
    for (const Vec2& cell : matchList)
        if (auto* shape = PieceAs<BasicShape>(
                grid->GetShape(static_cast<int>(cell.x), static_cast<int>(cell.y))))
            shape->ChangeSprite(count > 4, count);
}

// Only switches the glow on; MultipleBoosterEffect(false) or the firing of the booster ends it.
void BoosterController::ChangeBoosterSprites(const CellList& matchList) {
    ShapesArray* grid = Grid();
    if (!grid)
        return;
    for (const Vec2& cell : matchList)
        if (Booster* b = BoosterAt(*grid, static_cast<int>(cell.x), static_cast<int>(cell.y)))
            b->MultipleBoosterEffect(true);
}

}  // namespace bonbrio
