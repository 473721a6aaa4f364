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

class Lookahead {
  public:
    virtual ~Lookahead() = default;
    // The settled board after `step` is played from the current board.
    virtual const BoardView& Try(const Step& step) = 0;
};

struct Turn {
    const BoardView& board;
    const std::vector<GoalState>& startGoals;  // the goals as the level began
    // Abilities may be used (only when the play was asked to); no policy uses them until the
    // game has them.
    bool abilities = false;
    Lookahead& lookahead;
};

class Policy {
  public:
    virtual ~Policy() = default;
    // The next step: a tap at a legal cell of a board in play state None with moves left.
    virtual Step Choose(const Turn& turn) = 0;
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

// The lookahead's value of a settled board: goal progress (each goal by the share done), a
// level that can no longer be won, boosters on the board, the best next tap, moves left.
double EvaluateBoard(const BoardView& board, const std::vector<GoalState>& startGoals);

}  // namespace bonbrio::sim
