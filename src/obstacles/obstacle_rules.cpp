// What a hit on a cell really does: a cage takes the hit first, a bubble pops, the layered
// blocks follow their own rules, toys and windmills stand, and everything else is destroyed
// and its cell emptied. And what a tapped group's cube does to its side neighbours; between
// moves, cotton candy spreading and colour-changing cubes taking a new colour.

#include "obstacles/obstacle_rules.h"

#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "board/level_layout.h"
#include "board/play_loop.h"
#include "obstacles/color_changing_block.h"
#include "obstacles/macaron.h"
#include "obstacles/surprise_box.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/core/world.h"

namespace bonbrio {

void ObstacleRules::DestroyShape(int row, int column, float pre, float post,
                                 bool isCreatingBooster) {
    if (grid.GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return;
    if (CheckForCage(row, column, pre, post))
        return;
    IShape* piece = grid.GetShape(row, column);
    if (!piece)
        return;
    const ShapeType t = piece->Type();
    // A bubble on a cracker or cotton candy outlives the piece under it.
    if (t != ShapeType::Cracker && t != ShapeType::CottonCandy)
        CheckForBubble(row, column, pre, post);

    switch (t) {
        case ShapeType::CottonCandy:
            grid.SetCreateNewCottonCandy(false);
            grid.RemoveCottonCandy(piece);
            PlaySound(GameSounds::cottonCandy, pre);
            piece->Destroy(pre, post, isCreatingBooster);
            grid.SetPlaceStatus(row, column, PlaceStatus::Empty);
            return;
        case ShapeType::MacaronColorless:
        case ShapeType::MacaronColored:
            if (auto* macaron = dynamic_cast<Macaron*>(piece))
                macaron->HitMacaron(true, ShapeType::MacaronColorless, pre, post);
            return;
        case ShapeType::SurpriseBox:
            if (auto* box = dynamic_cast<SurpriseBox*>(piece))
                box->HitSurpriseBox(true, ShapeType::SurpriseBox, pre, post);
            return;
        case ShapeType::WrappedCandy:
            if (auto* candy = dynamic_cast<WrappedCandy*>(piece))
                candy->HitWrappedCandy(true, pre, post);
            return;
        case ShapeType::Toy:
        case ShapeType::Windmill:
            return;
        default:
            // Cubes, colour-changing cubes, boosters (which do not fire here), crackers and
            // pralines.
            piece->Destroy(pre, post, isCreatingBooster);
            grid.SetPlaceStatus(row, column, PlaceStatus::Empty);
            return;
    }
}

bool ObstacleRules::CheckForCage(int row, int column, float pre, float) {
    if (!grid.HasCage(row, column))
        return false;
    grid.ClearCage(row, column);
    if (platform::GameObject* cage = grid.GetCage(row, column)) {
        cage->world().Destroy(cage, pre);
        PlaySound(GameSounds::breakCage, pre);
    }
    return true;
}

void ObstacleRules::CheckForBubble(int row, int column, float pre, float) {
    if (!ShapesArray::IsOnBoard(row, column))
        return;
    // The reference reads null once the bubble's object is gone.
    if (platform::GameObject* bubble = grid.GetBubble(row, column);
        bubble && !bubble->IsDestroyPending()) {
        bubble->world().Destroy(bubble, pre);
        PlaySound(GameSounds::bubblePop, pre);
    }
}

CellList ObstacleRules::DestroyElementsAround(int row, int column, ShapeType st, float pre,
                                              float post) {
    CellList hit;
    const int around[4][2] = {
        {row + 1, column}, {row - 1, column}, {row, column + 1}, {row, column - 1}};
    for (const auto& cell : around)
        if (CheckForElements(cell[0], cell[1], st, pre, post))
            hit.push_back({static_cast<float>(cell[0]), static_cast<float>(cell[1])});
    return hit;
}

bool ObstacleRules::CheckForElements(int row, int column, ShapeType st, float pre, float post) {
    if (grid.GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return false;
    if (CheckForCage(row, column, pre, post))
        return false;
    IShape* piece = grid.GetShape(row, column);
    if (!piece)
        return false;
    switch (piece->Type()) {
        case ShapeType::Cracker:
            DestroyShape(row, column, pre, post, false);
            return true;
        case ShapeType::CottonCandy:
            grid.SetCreateNewCottonCandy(false);
            DestroyShape(row, column, pre, post, false);
            return true;
        case ShapeType::MacaronColorless:
        case ShapeType::MacaronColored:
            if (auto* macaron = dynamic_cast<Macaron*>(piece))
                macaron->HitMacaron(false, st, pre, post);
            return false;
        case ShapeType::SurpriseBox:
            if (auto* box = dynamic_cast<SurpriseBox*>(piece))
                box->HitSurpriseBox(false, st, pre, post);
            return false;
        case ShapeType::Windmill:
            if (auto* windmill = dynamic_cast<Windmill*>(piece))
                windmill->HitWindmill(st, pre, post);
            return false;
        case ShapeType::WrappedCandy:
            if (auto* candy = dynamic_cast<WrappedCandy*>(piece))
                candy->HitWrappedCandy(false, pre, post);
            return false;
        default:
            // Cubes, colour-changing cubes, boosters, toys and pralines ignore a strike.
            return false;
    }
}

void ObstacleRules::GrowCottonCandy() {
    PlayLoop* gm = PlayLoop::Instance();
    const LevelLayout* lm = LevelLayout::Instance();
    const std::vector<ShapeRef>& cottonCandies = grid.CottonCandies();
    if (!grid.CreateNewCottonCandy() || cottonCandies.empty() || !gm || !lm)
        return;
    platform::World& world = platform::World::Current();
    platform::Random& random = world.random();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ShapeRef candy =
            cottonCandies[random.Range(0, static_cast<int>(cottonCandies.size()))];
        if (!candy)
            continue;
        // Up or down a third of the time each, left or right a ninth each, and a ninth its own
        // cell, which never takes.
        const int r = candy->Row(), c = candy->Column();
        const int targetRow = random.Range(r - 1, r + 2);
        int targetColumn = random.Range(c - 1, c + 2);
        if (targetRow != r)
            targetColumn = c;
        if (!lm->IsPositionAvailable(targetRow, targetColumn) ||
            grid.GetPlaceStatus(targetRow, targetColumn) != PlaceStatus::Occupied)
            continue;
        IShape* cube = grid.GetShape(targetRow, targetColumn);
        if (!cube || !IsColorCode(cube->GeneralTypeCode()))
            continue;
        // Eaten, not collected: no goal counts it and it leaves without its death.
        cube->DontCheckRequirementWhenDestroy();
        world.Destroy(cube->GetGameObject());
        grid.SetPlaceStatus(targetRow, targetColumn, PlaceStatus::Empty);
        gm->CreateShape(targetRow, targetColumn, kCottonCandyCode);
        grid.SetCreateNewCottonCandy(false);
        break;
    }
    gm->ReArrangeBoard({}, false, 0);
}

void ObstacleRules::ColorChangingBlocksChangeColor() {
    // A dying cube keeps the colour it was collected as.
    for (const ShapeRef& ref : grid.ColorChangingBlocks())
        if (auto* block = dynamic_cast<ColorChangingBlock*>(ref.get()); block && !block->IsDying())
            block->ChangeColor();
}

}  // namespace bonbrio
