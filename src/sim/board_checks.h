#pragma once
// What must hold of the game scene whenever the board has settled. A soak plays many games and
// checks these after every step: a fault that corrupts the board shows up as a broken rule
// long before it shows up as a wrong picture.

#include <string>
#include <vector>

namespace platform {
class World;
}

namespace bonbrio::sim {

// The rules the world's game scene breaks now, one line each; empty when all hold, when no game
// scene is shown, or while the board is not settled (a blast or the won level's finish under
// way, a tween playing):
// - a cell is Occupied exactly when it holds a piece, and a hole holds none;
// - every piece knows its own cell and still has its object (no stale reference);
// - moves and goals never go below 0;
// - at most one shuffle runs.
std::vector<std::string> BoardViolations(platform::World& world);

}  // namespace bonbrio::sim
