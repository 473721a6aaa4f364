/*
 * Takes a snapshot of a running game and answers from it which taps, ability aims and dye colours
 * are legal. ReadBoard is the one function that touches the live game: it enters the simulator's
 * world, then copies pieces, groups, goals and screens into a BoardView. The legality tests work
 * on that copy, so their answers hold until the game moves on and the board must be read again.
 */
#include "sim/bot_board.h"

#include <algorithm>

#include "abilities/ability_controller.h"
#include "abilities/ability_record.h"
#include "blast/game_manager.h"
#include "board/block_catalogue.h"
#include "board/ishape.h"
#include "boosters/booster.h"
#include "goals/requirements_controller.h"
#include "obstacles/macaron.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/headless/headless_runner.h"
#include "platform/physics2d/physics2d.h"
#include "progress/ui_game_scene.h"
#include "sim/simulator.h"

namespace bonbrio::sim {

namespace {

// The windmill's wings in the order it lists them (blue, green, orange, purple, red), as colour
// indexes.
constexpr int kWingColours[5] = {1, 3, 5, 4, 2};

bool OnBoard(CellPos cell) {
    return cell.row >= 0 && cell.row < 9 && cell.column >= 0 && cell.column < 9;
}

// Keeps the order of the groups and of the cells in them. x holds the row and y the column, so (3,
// 5) becomes row 3, column 5.
std::vector<std::vector<CellPos>> Cells(const std::vector<CellList>& groups) {
    std::vector<std::vector<CellPos>> out;
    out.reserve(groups.size());
    for (const CellList& group : groups) {
        std::vector<CellPos>& cells = out.emplace_back();
        cells.reserve(group.size());
        for (const platform::Vec2& c : group)
            cells.push_back({static_cast<int>(c.x), static_cast<int>(c.y)});
    }
    return out;
}

}  // namespace

bool BoardView::Shows(std::string_view screen) const {
    return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

BoardView ReadBoard(Simulator& sim) {
    // Opened before the Instance() calls below, so that they find this play's objects: plays run
    // at once, each in its own world.
    platform::WorldScope scope(sim.runner().world());
    BoardView view;
    GameManager* gm = GameManager::Instance();
    if (const auto* ui = UIGameScene::Instance())
        view.screens = ui->ShownScreens();
    if (const auto* record = AbilityRecord::Instance())
        for (int k = 0; k < AbilityController::kAbilityCount; ++k)
            view.abilityUses[static_cast<std::size_t>(k)] = record->GetAbilityCount(k);
    if (const auto* abilities = AbilityController::Instance();
        abilities && abilities->IsUsingAbility())
        view.abilitySelected = static_cast<int>(abilities->ActiveAbility());
    // With no board yet, the view still carries the screens and ability state; hasBoard stays
    // false and the cells stay holes.
    if (!gm || !gm->HasShapes())
        return view;
    view.hasBoard = true;
    view.state = gm->GameState();
    view.movesLeft = gm->MovesLeft();
    view.score = gm->Score();
    view.stars = gm->StarCount();
    ShapesArray& grid = gm->Shapes();
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            BoardCell& cell = view.cells[row][column];
            const PlaceStatus status = grid.GetPlaceStatus(row, column);
            if (status == PlaceStatus::NotAvailable)
                continue;
            // Holes were skipped with their default -2. Cage and bubble are read before the piece,
            // so an empty cell can carry them too.
            cell.type = -1;
            cell.caged = grid.HasCage(row, column);
            cell.bubble = grid.GetBubble(row, column) != nullptr;
            IShape* piece = status == PlaceStatus::Occupied ? grid.GetShape(row, column) : nullptr;
            if (!piece)
                continue;
            cell.type = piece->GeneralTypeCode();
            cell.shape = piece->Type();
            // Where the simulator's tap lands: on the piece's object as it stands now.
            if (platform::GameObject* o = piece->GetGameObject())
                cell.reachable =
                    platform::Physics2D::RaycastPoint(sim.runner().world(), o->position().xy())
                        .gameObject == o;
            if (const auto* macaron = dynamic_cast<const Macaron*>(piece))
                cell.toppings = macaron->ToppingCount();
            // Wing indexes become colour bits: shown wings 0 and 2 are colours 1 and 5, so the
            // mask is 2 + 32 = 34.
            if (const auto* windmill = dynamic_cast<const Windmill*>(piece))
                for (int wing : windmill->ShownWings())
                    if (wing >= 0 && wing < 5)
                        cell.wings |= 1u << kWingColours[wing];
            if (const auto* candy = dynamic_cast<const WrappedCandy*>(piece))
                cell.wrapped = candy->IsWrapped();
            if (piece->IsBooster())
                if (const auto* booster = dynamic_cast<const Booster*>(piece)) {
                    cell.booster = true;
                    cell.boosterKind = booster->BoostType();
                }
        }
    }
    view.groups = Cells(gm->AllMatches());
    view.boosterGroups = Cells(gm->AllBoosterMatches());
    if (const auto* req = RequirementsController::Instance()) {
        const auto& types = req->ReqTypes();
        const auto& amounts = req->ReqAmounts();
        // Type and amount are paired by index; an entry without a partner is dropped.
        for (std::size_t i = 0; i < types.size() && i < amounts.size(); ++i)
            view.goals.push_back({types[i], amounts[i]});
    }
    return view;
}

bool IsLegalTap(const BoardView& board, CellPos cell) {
    if (!OnBoard(cell))
        return false;
    const BoardCell& c = board.at(cell);
    if (!c.reachable)
        return false;
    // Settled before the group search, because a booster can be tapped without belonging to a
    // colour group.
    if (c.booster)
        return !c.caged;
    for (const auto& group : board.groups)
        if (std::find(group.begin(), group.end(), cell) != group.end())
            return true;
    return false;
}

std::vector<CellPos> LegalTaps(const BoardView& board) {
    std::vector<CellPos> taps;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (IsLegalTap(board, {row, column}))
                taps.push_back({row, column});
    return taps;
}

bool IsLegalAbilityTarget(const BoardView& board, AbilityType ability, CellPos cell) {
    const int k = static_cast<int>(ability);
    // The range is checked first, as k indexes abilityUses; a count of 0 (spent) or below (locked)
    // refuses the aim.
    if (k < 0 || k >= AbilityController::kAbilityCount ||
        board.abilityUses[static_cast<std::size_t>(k)] <= 0)
        return false;
    if (!OnBoard(cell))
        return false;
    const BoardCell& c = board.at(cell);
    // A negative type covers empty cells and holes. They must go before the shape is read, since
    // its default, Yellow, would pass for a cube.
    if (c.type < 0 || !c.reachable || c.booster)
        return false;
    const bool ignoresHits = c.shape == ShapeType::Toy || c.shape == ShapeType::Windmill;
    switch (ability) {
        case AbilityType::DestroyShape:
        case AbilityType::DestroyAType:
            return !ignoresHits;
        case AbilityType::DestroyRow:
        case AbilityType::DestroyColumn:
            return true;
        case AbilityType::ChangeColor:
            // Relies on the cube kinds of ShapeType having the colour codes as values. A caged
            // cube passes here; RankAbilities leaves those out itself.
            return IsColorCode(static_cast<int>(c.shape));
    }
    return false;
}

// The target test comes first: it keeps at() from getting a cell off the board, and it also
// demands a use left.
bool IsLegalDyeColour(const BoardView& board, CellPos cell, int colour) {
    return IsLegalAbilityTarget(board, AbilityType::ChangeColor, cell) && IsColorCode(colour) &&
           colour != static_cast<int>(board.at(cell).shape);
}

}  // namespace bonbrio::sim
