#pragma once
// What the bot sees of a game: the board, the groups of the game's last search, the goals and
// the screens, read from a simulator's world after a step has settled.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/types.h"

namespace bonbrio::sim {

class Simulator;

struct CellPos {
    int row = 0, column = 0;
    constexpr bool operator==(const CellPos&) const = default;
};

struct BoardCell {
    int type = -2;  // the piece's type code; -1 an empty cell, -2 no cell (a hole)
    ShapeType shape = ShapeType::Yellow;  // the piece's kind, when there is one
    bool caged = false;
    bool bubble = false;
    bool booster = false;
    BoosterType boosterKind = BoosterType::Bomb;  // when booster
    // A tap where the piece stands lands on it. A piece can be hidden under another one that
    // has not yet moved away (the ray takes the nearest); such a tap resolves the other one.
    bool reachable = false;
    // Layered pieces: a macaron's toppings, a windmill's shown wings (a bit per colour index),
    // a wrapped candy still in its wrapper.
    int toppings = 0;
    unsigned wings = 0;
    bool wrapped = false;
};

struct GoalState {
    int type = 0;  // type code of the pieces to collect
    int remaining = 0;
};

struct BoardView {
    bool hasBoard = false;
    GameState state = GameState::None;
    int movesLeft = 0;
    int score = 0;
    int stars = 0;
    std::array<std::array<BoardCell, 9>, 9> cells{};  // [row][column], row 0 the bottom
    // The game's own groups: a tap is resolved against exactly these.
    std::vector<std::vector<CellPos>> groups;         // colour groups of two or more
    std::vector<std::vector<CellPos>> boosterGroups;  // touching boosters, two or more
    std::vector<GoalState> goals;
    std::vector<std::string> screens;
    // Each ability's stored uses in AbilityType order; negative while locked.
    std::array<int, 5> abilityUses{-1, -1, -1, -1, -1};
    int abilitySelected = -1;  // the ability waiting for its aiming tap

    const BoardCell& at(CellPos p) const { return cells[p.row][p.column]; }
    bool Shows(std::string_view screen) const;
};

BoardView ReadBoard(Simulator& sim);

// Cells a tap is taken at and uses a move for: every reachable cell of a colour group and every
// reachable booster that is not caged. Lone cubes, obstacles, toys, caged pieces and holes are
// not.
std::vector<CellPos> LegalTaps(const BoardView& board);
bool IsLegalTap(const BoardView& board, CellPos cell);

// Where an ability with uses left may be aimed: a piece the tap lands on that the ability acts
// on. Never a booster (an ability would take it away unfired); Bubble Gum and the Rainbow
// Lollipop never a toy or a windmill (they ignore direct hits, so the use would be spent for
// nothing); Candy Dye only a cube (the game refuses anything else). Gummy Bear and Candy Cane
// take any other piece: their row or column is what they act on.
bool IsLegalAbilityTarget(const BoardView& board, AbilityType ability, CellPos cell);
// Candy Dye's colour for the cube at `cell`: a colour index other than the cube's own.
bool IsLegalDyeColour(const BoardView& board, CellPos cell, int colour);

}  // namespace bonbrio::sim
