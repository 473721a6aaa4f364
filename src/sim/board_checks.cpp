/*
 * Reads the current board, move count, goals and shuffle count of a world and turns each broken
 * rule into a line of text. It first makes sure that a board exists and is at rest, then walks the
 * grid cell by cell, then checks the counters. It changes nothing, and it collects all faults
 * instead of stopping at the first. An empty result can also mean that the board was not in a
 * state to be checked.
 */
#include "sim/board_checks.h"

#include "blast/game_manager.h"
#include "goals/requirements_controller.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio::sim {

namespace {

std::string Cell(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

std::vector<std::string> BoardViolations(platform::World& world) {
    std::vector<std::string> out;
    GameManager* gm = GameManager::Instance(world);
    if (!gm || !gm->HasShapes())
        return out;
    // Only a settled board is whole: mid-blast a dying piece still holds its cell, and a won
    // level's finish fires its boosters between waits.
    const GameState state = gm->GameState();
    // Both conditions are needed: the state can already be None or Over while a tween is still
    // playing, so a single playing tween puts the check off.
    if ((state != GameState::None && state != GameState::Over) ||
        platform::TweenManager::Of(world).PlayingCount() > 0)
        return out;
    ShapesArray& grid = gm->Shapes();
    for (int row = 0; row < Constants::Rows; ++row) {
        for (int column = 0; column < Constants::Columns; ++column) {
            // Status and piece are read separately because the grid reports them separately; the
            // checks below look for the two disagreeing. One cell can add several lines.
            const PlaceStatus status = grid.GetPlaceStatus(row, column);
            IShape* piece = grid.GetShape(row, column);
            const std::string at = Cell(row, column);
            if (status == PlaceStatus::Occupied && !piece)
                out.push_back("cell " + at + " is Occupied but holds no piece");
            if (status == PlaceStatus::NotAvailable && piece)
                out.push_back("hole " + at + " holds a piece");
            if (status == PlaceStatus::Empty && piece)
                out.push_back("cell " + at + " is Empty but holds a piece of code " +
                              std::to_string(piece->GeneralTypeCode()) + " at " +
                              Cell(piece->Row(), piece->Column()));
            // An empty cell or a hole ends here; the checks after this call methods on the piece.
            if (!piece)
                continue;
            if (!piece->GetGameObject())
                out.push_back("cell " + at + " holds a piece whose object is gone");
            // Catches a piece moved in the grid without being told, or the reverse. A piece in
            // cell (2, 3) whose Row() is 3 is reported as standing at (3, 3).
            if (piece->Row() != row || piece->Column() != column)
                out.push_back("the piece of cell " + at + " says it stands at " +
                              Cell(piece->Row(), piece->Column()));
        }
    }
    if (gm->MovesLeft() < 0)
        out.push_back("moves left is " + std::to_string(gm->MovesLeft()));
    // A world without a RequirementsController has no goals to check and adds no line. Goals are
    // named by their index, counted from 0.
    if (const auto* goals = RequirementsController::Instance(world))
        for (std::size_t i = 0; i < goals->ReqAmounts().size(); ++i)
            if (goals->ReqAmounts()[i] < 0)
                out.push_back("goal " + std::to_string(i) + " is at " +
                              std::to_string(goals->ReqAmounts()[i]));
    // One running shuffle is allowed even on a board that otherwise counts as settled; only two or
    // more are reported.
    if (gm->ShufflesRunning() > 1)
        out.push_back(std::to_string(gm->ShufflesRunning()) + " shuffles run at once");
    return out;
}

}  // namespace bonbrio::sim
