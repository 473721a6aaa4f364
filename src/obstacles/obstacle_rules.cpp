// What a hit on a cell really does: a cage takes the hit first, a bubble pops, the layered
// blocks follow their own rules, toys and windmills stand, and everything else is destroyed
// and its cell emptied. And what a tapped group's cube does to its side neighbours; between
// moves, cotton candy spreading and colour-changing cubes taking a new colour.

#include <algorithm>

#include "blast/game_manager.h"
#include "blast/level_manager.h"
#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "board/shapes_array.h"
#include "obstacles/color_changing_block.h"
#include "obstacles/macaron.h"
#include "obstacles/surprise_box.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/core/world.h"

namespace bonbrio {

void ShapesArray::DestroyShape(int row, int column, float pre, float post, bool isCreatingBooster) {
    if (GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return;
    if (CheckForCage(row, column, pre, post))
        return;
    IShape* piece = shapes[row][column].get();
    if (!piece)
        return;
    const ShapeType t = piece->Type();
    // A bubble on a cracker or cotton candy outlives the piece under it.
    if (t != ShapeType::Cracker && t != ShapeType::CottonCandy)
        CheckForBubble(row, column, pre, post);

    switch (t) {
        case ShapeType::CottonCandy:
            createNewCottonCandy = false;
            std::erase_if(cottonCandies, [piece](const ShapeRef& r) { return !r || r == piece; });
            PlaySound(GameSounds::cottonCandy, pre);
            piece->Destroy(pre, post, isCreatingBooster);
            status[row][column] = PlaceStatus::Empty;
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
            status[row][column] = PlaceStatus::Empty;
            return;
    }
}

bool ShapesArray::CheckForCage(int row, int column, float pre, float) {
    if (!IsOnBoard(row, column) || !hasCage[row][column])
        return false;
    hasCage[row][column] = false;
    if (platform::GameObject* cage = cages[row][column].get()) {
        cage->world().Destroy(cage, pre);
        PlaySound(GameSounds::breakCage, pre);
    }
    return true;
}

void ShapesArray::CheckForBubble(int row, int column, float pre, float) {
    if (!IsOnBoard(row, column))
        return;
    // The reference reads null once the bubble's object is gone.
    if (platform::GameObject* bubble = bubbles[row][column].get();
        bubble && !bubble->IsDestroyPending()) {
        bubble->world().Destroy(bubble, pre);
        PlaySound(GameSounds::bubblePop, pre);
    }
}

CellList ShapesArray::DestroyElementsAround(int row, int column, ShapeType st, float pre,
                                            float post) {
    CellList hit;
    const int around[4][2] = {
        {row + 1, column}, {row - 1, column}, {row, column + 1}, {row, column - 1}};
    for (const auto& cell : around)
        if (CheckForElements(cell[0], cell[1], st, pre, post))
            hit.push_back({static_cast<float>(cell[0]), static_cast<float>(cell[1])});
    return hit;
}

bool ShapesArray::CheckForElements(int row, int column, ShapeType st, float pre, float post) {
    if (GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return false;
    if (CheckForCage(row, column, pre, post))
        return false;
    IShape* piece = shapes[row][column].get();
    if (!piece)
        return false;
    switch (piece->Type()) {
        case ShapeType::Cracker:
            DestroyShape(row, column, pre, post, false);
            return true;
        case ShapeType::CottonCandy:
            createNewCottonCandy = false;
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

void ShapesArray::GrowCottonCandy() {
    GameManager* gm = GameManager::Instance();
    LevelManager* lm = LevelManager::Instance();
    if (!createNewCottonCandy || cottonCandies.empty() || !gm || !lm)
        return;
    platform::Random& random = gm->world().random();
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
            GetPlaceStatus(targetRow, targetColumn) != PlaceStatus::Occupied)
            continue;
        IShape* cube = GetShape(targetRow, targetColumn);
        if (!cube || !IsColorCode(cube->GeneralTypeCode()))
            continue;
        // Eaten, not collected: no goal counts it and it leaves without its death.
        cube->DontCheckRequirementWhenDestroy();
        gm->world().Destroy(cube->GetGameObject());
        status[targetRow][targetColumn] = PlaceStatus::Empty;
        gm->CreateShape(targetRow, targetColumn, kCottonCandyCode);
        createNewCottonCandy = false;
        break;
    }
    gm->ReArrangeBoard({}, false, 0);
}

void ShapesArray::ColorChangingBlocksChangeColor() {
    // A dying cube keeps the colour it was collected as.
    for (const ShapeRef& ref : colorChangingBlocks)
        if (auto* block = dynamic_cast<ColorChangingBlock*>(ref.get()); block && !block->IsDying())
            block->ChangeColor();
}

}  // namespace bonbrio
