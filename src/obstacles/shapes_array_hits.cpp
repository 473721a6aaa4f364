// What a hit on a cell really does: cages break first, bubbles pop, toys and windmills stand,
// everything else is destroyed and its cell emptied. And what a tapped group's cube does to
// its side neighbours.

#include <algorithm>

#include "blast/basic_shape.h"
#include "blast/game_manager.h"
#include "blast/game_sounds.h"
#include "board/block_catalogue.h"
#include "board/level_manager.h"
#include "board/shapes_array.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"

namespace bonbrio {

namespace {

bool IsMacaron(ShapeType t) {
    return t == ShapeType::MacaronColorless || t == ShapeType::MacaronColored;
}

}  // namespace

// One direct hit on a cell, in a fixed order: a cage absorbs it and ends the call, then a bubble
// pops, then the piece answers by its type. A cell that is not occupied ignores the hit, which
// keeps a piece whose cell was already emptied from being destroyed twice.
void ShapesArray::DestroyShape(int row, int column, float pre, float post, bool isCreatingBooster) {
    if (GetPlaceStatus(row, column) != PlaceStatus::Occupied)
        return;
    if (CheckForCage(row, column, pre, post))
        return;
    IShape* piece = shapes[row][column].get();
    if (!piece)
        return;
    const ShapeType t = piece->Type();
    // Crackers and cotton candy go without popping the bubble on their cell. For other types it
    // pops here, even over a toy or windmill that then stays.
    if (t != ShapeType::Cracker && t != ShapeType::CottonCandy)
        CheckForBubble(row, column, pre, post);

    switch (t) {
        case ShapeType::CottonCandy:
            createNewCottonCandy = false;
            // The piece leaves the list before it dies, so GrowCottonCandy cannot pick it as a
            // source; references already gone are swept out in the same pass.
            std::erase_if(cottonCandies, [piece](const ShapeRef& r) { return !r || r == piece; });
            PlaySound(GameSounds::cottonCandy, pre);
            piece->Destroy(pre, post, isCreatingBooster);
            status[row][column] = PlaceStatus::Empty;
            return;
        case ShapeType::Toy:
        case ShapeType::Windmill:
            return;
        default:
            break;
    }
    // Macarons, surprise boxes and wrapped candies have layers of their own; until a block
    // brings its rules, one direct hit breaks it.
    if (IsMacaron(t) || t == ShapeType::SurpriseBox || t == ShapeType::WrappedCandy) {
        // These types are destroyed with the booster flag false, whatever the caller passed.
        status[row][column] = PlaceStatus::Empty;
        piece->Destroy(pre, post, false);
        return;
    }
    piece->Destroy(pre, post, isCreatingBooster);
    status[row][column] = PlaceStatus::Empty;
}

bool ShapesArray::CheckForCage(int row, int column, float pre, float) {
    if (!IsOnBoard(row, column) || !hasCage[row][column])
        return false;
    // The flag drops at once while the cage object lasts until pre has passed, so a second hit
    // within that delay reaches the piece.
    hasCage[row][column] = false;
    if (platform::GameObject* cage = cages[row][column].get()) {
        cage->world().Destroy(cage, pre);
        PlaySound(GameSounds::breakCage, pre);
    }
    // True even when no cage object was found: the flag alone decides that the hit is used up.
    return true;
}

void ShapesArray::CheckForBubble(int row, int column, float pre, float) {
    if (!IsOnBoard(row, column))
        return;
    if (platform::GameObject* bubble = bubbles[row][column].get()) {
        bubble->world().Destroy(bubble, pre);
        PlaySound(GameSounds::bubblePop, pre);
    }
}

// Strikes the four side cells and lists those whose piece was destroyed. A neighbour that merely
// lost its cage is left out, because CheckForElements returns false for it.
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

// A strike from a neighbouring cube, weaker than a direct hit: it breaks a cage or destroys a
// cracker or cotton candy, and leaves bubbles alone. The colour is unnamed because no case here
// depends on it.
bool ShapesArray::CheckForElements(int row, int column, ShapeType, float pre, float post) {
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
        default:
            // Macarons, surprise boxes, windmills and wrapped candies answer strikes by their
            // own rules, which come with those blocks; cubes, boosters, toys and pralines
            // ignore a strike.
            return false;
    }
}

// Turns at most one neighbouring colour cube into cotton candy. Does nothing, not even rearranging
// the board, when the growth flag is down, which is how destroying a cotton candy holds back the
// spread.
void ShapesArray::GrowCottonCandy() {
    GameManager* gm = GameManager::Instance();
    LevelManager* lm = LevelManager::Instance();
    if (!createNewCottonCandy || cottonCandies.empty() || !gm || !lm)
        return;
    platform::Random& random = gm->world().random();
    // Each try draws a candy and a target afresh, so a dead reference or a blocked side costs one
    // try. After ten failures nothing grows and the flag stays set.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ShapeRef& candy =
            cottonCandies[random.Range(0, static_cast<int>(cottonCandies.size()))];
        if (!candy)
            continue;
        const int r = candy->Row(), c = candy->Column();
        // The upper bound is exclusive: from row 4, column 2 this draws row 3, 4 or 5. Row 3 or 5
        // forces column 2, which rules out diagonals; row 4 keeps the drawn column 1, 2 or 3.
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
        // Must come before the destruction, so that the eaten cube is not checked against the
        // level's requirements.
        cube->DontCheckRequirementWhenDestroy();
        gm->world().Destroy(cube->GetGameObject());
        // The old cube's cell is emptied before CreateShape puts the cotton candy there; doing it
        // afterwards would mark the new piece's cell as empty.
        status[targetRow][targetColumn] = PlaceStatus::Empty;
        gm->CreateShape(targetRow, targetColumn, kCottonCandyCode);
        createNewCottonCandy = false;
        break;
    }
    // Reached after ten failed tries as well as after a spread.
    gm->ReArrangeBoard({}, false, 0);
}

// Draws a new colour for each living block separately, so blocks may end up different or keep the
// colour they had. The empty list is turned away first because the draw below needs at least one
// code to index.
void ShapesArray::ColorChangingBlocksChangeColor() {
    LevelManager* lm = LevelManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!lm || !gm || lm->ColorChangingList().empty())
        return;
    const std::vector<int>& codes = lm->ColorChangingList();
    for (const ShapeRef& ref : colorChangingBlocks) {
        auto* block = dynamic_cast<BasicShape*>(ref.get());
        if (!block || block->IsDying())
            continue;
        // The shine plays before the draw, so it shows even when the drawn code is rejected and
        // the colour stays.
        if (platform::GameObject* shine = block->gameObject()->Find("Shine"))
            if (auto* player = shine->GetComponent<platform::AnimationPlayer>())
                player->SetAnimation(0, "animation", false);
        // A code listed twice is twice as likely: with 50, 50 and 52 in the list, 50 comes up two
        // times in three.
        const int code = codes[gm->world().random().Range(0, static_cast<int>(codes.size()))];
        if (!IsColorChangingCode(code))
            continue;
        // The picture follows at the next group search.
        block->generalTypeCode = code;
        // Kept in step with generalTypeCode: code 52 gives the type numbered 2. The check above
        // keeps other codes out of this subtraction.
        block->type = static_cast<ShapeType>(code - 50);
    }
}

}  // namespace bonbrio
