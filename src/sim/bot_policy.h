#pragma once
// How the bot chooses its next step. A policy sees the settled board and may try steps ahead:
// a play is deterministic, so the board after a step is found by playing it on a replay of the
// play so far (Lookahead::Try), never by a model of the rules.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/bot_board.h"
#include "sim/scenario.h"

namespace bonbrio::sim {

// What the bot plays next, as the steps a player's would be: one tap; or an ability play, its
// box and the aiming tap (which costs no move), and for Candy Dye then the colour and a wait
// for the dye to take.
using Move = std::vector<Step>;

Move TapMove(CellPos cell);
Move AbilityMove(AbilityType ability, CellPos cell, int colour = -1);
// The seconds Candy Dye's move waits after its colour: the cube takes it 3.55 s after the pick.
inline constexpr double kDyeWaitSeconds = 4;

// Why `move` may not be played on `board` (empty when it may): a tap that is not legal, an
// ability without uses, not allowed or aimed where it cannot act, a malformed play.
std::string MoveFault(const BoardView& board, const Move& move, bool abilities);

class Lookahead {
  public:
    virtual ~Lookahead() = default;
    // The settled board after `move` is played from the current board.
    virtual const BoardView& Try(const Move& move) = 0;
};

struct Turn {
    const BoardView& board;
    const std::vector<GoalState>& startGoals;  // the goals as the level began
    // Abilities may be used: only when the play was asked to.
    bool abilities = false;
    Lookahead& lookahead;
};

class Policy {
  public:
    virtual ~Policy() = default;
    // The next move on a board in play state None with moves left and a legal tap: a legal
    // tap, or (when the turn allows abilities) an ability play at a legal target.
    virtual Move Choose(const Turn& turn) = 0;
};

// "greedy": goal progress first, then group size, booster making and combining.
// "lookahead": the greedy's best few taps each tried on a replay, the best board kept.
std::unique_ptr<Policy> MakePolicy(std::string_view name);
const std::vector<std::string>& PolicyNames();

// The greedy's value of tapping a cell (higher is better); also the lookahead's choice of
// candidates and its guess of the move after.
struct TapValue {
    CellPos cell;
    // Goal pieces the tap collects or moves on as far as the bot sees, by goal type, capped at
    // what each goal still needs (a toy counts the share of its way down).
    std::map<int, double> credit;
    double goalProgress = 0;  // the sum of credit
    double value = 0;
};
// One candidate per colour group (at a legal cell; in a group of five or more where the
// booster would best be made) and one per legal booster, best first.
std::vector<TapValue> RankTaps(const BoardView& board);

// The greedy's value of an ability play: the goal pieces its hits collect or move on (for
// Candy Dye, those of the group the dyed cube then joins, which the next tap takes).
struct AbilityValue {
    AbilityType ability = AbilityType::DestroyShape;
    CellPos cell;
    int colour = -1;  // Candy Dye's colour
    std::map<int, double> credit;
    double goalProgress = 0;
    double value = 0;
};
// The plays of the abilities with uses left that make goal progress, at legal targets, best
// first: one per row (Gummy Bear), column (Candy Cane) and kind of piece (Rainbow Lollipop),
// one per cell for Bubble Gum, and a dye only where the group it makes beats the best tap now.
// Among plays that do as much the cheaper ability goes first.
// `taps` are RankTaps(board), which the caller has already.
std::vector<AbilityValue> RankAbilities(const BoardView& board, const std::vector<TapValue>& taps);
std::vector<AbilityValue> RankAbilities(const BoardView& board);

// The lookahead's value of a settled board: goal progress (each goal by the share done), a
// level that can no longer be won, boosters on the board, the best next tap, moves left.
double EvaluateBoard(const BoardView& board, const std::vector<GoalState>& startGoals);

}  // namespace bonbrio::sim
