#include "sim/bot_policy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "board/block_catalogue.h"
#include "board/constants.h"

namespace bonbrio::sim {

namespace {

bool OnBoard(int row, int column) {
    return row >= 0 && row < 9 && column >= 0 && column < 9;
}

bool IsObstacle(int type) {
    return type >= 0 && !IsColorCode(type) && !IsColorChangingCode(type) && !IsBoosterCode(type) &&
           !IsToyCode(type);
}

using Mask = std::array<std::array<bool, 9>, 9>;

// Goal pieces a tap collects or moves on, by goal type, capped at what each goal still needs.
class Credit {
  public:
    explicit Credit(const BoardView& board) : board_(board) {
        for (const GoalState& g : board.goals)
            if (g.remaining > 0)
                need_[g.type] += g.remaining;
    }
    void Add(int type, double amount = 1) {
        if (need_.count(type))
            got_[type] += amount;
    }
    // The pieces cleared off the cells: what they were, the bubbles on them, the cages that
    // break instead, and the goal toys above that fall.
    void Cleared(const Mask& cleared) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                if (!cleared[r][c])
                    continue;
                const BoardCell& cell = board_.cells[r][c];
                if (cell.caged) {
                    Add(kCageCode);
                    continue;
                }
                if (cell.bubble)
                    Add(kBubbleCode);
                // Toys and windmills ignore direct hits.
                if (cell.type >= 0 && !cell.booster && !IsToyCode(cell.type) &&
                    cell.type != kWindmillCode)
                    Add(cell.type);
            }
        // A toy leaves at the bottom; each cleared cell under it is a row of the way.
        for (int r = 1; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const int type = board_.cells[r][c].type;
                if (!IsToyCode(type))
                    continue;
                int below = 0;
                for (int rr = 0; rr < r; ++rr)
                    below += cleared[rr][c] ? 1 : 0;
                if (below > 0)
                    Add(type, std::min(1.0, static_cast<double>(below) / r));
            }
    }
    std::map<int, double> Capped() const {
        std::map<int, double> capped;
        for (const auto& [type, got] : got_)
            capped[type] = std::min(got, static_cast<double>(need_.at(type)));
        return capped;
    }
    bool IsGoal(int type) const { return need_.count(type) > 0; }

  private:
    const BoardView& board_;
    std::map<int, int> need_;
    std::map<int, double> got_;
};

// The cells a booster's firing acts on, as far as the bot reckons: a rocket its row or column,
// a bomb its 3 x 3 square, a colour clearer every cube of its colour, a combination the three
// rows and columns through the tapped cell.
Mask BoosterArea(const BoardView& board, CellPos at, bool combined) {
    Mask m{};
    const BoardCell& cell = board.at(at);
    auto mark = [&](int r, int c) {
        if (OnBoard(r, c) && board.cells[r][c].type != -2)
            m[r][c] = true;
    };
    if (combined) {
        for (int d = -1; d <= 1; ++d)
            for (int i = 0; i < 9; ++i) {
                mark(at.row + d, i);
                mark(i, at.column + d);
            }
        return m;
    }
    switch (cell.boosterKind) {
        case BoosterType::HorizontalRocket:
            for (int c = 0; c < 9; ++c)
                mark(at.row, c);
            break;
        case BoosterType::VerticalRocket:
            for (int r = 0; r < 9; ++r)
                mark(r, at.column);
            break;
        case BoosterType::Bomb:
            for (int r = at.row - 1; r <= at.row + 1; ++r)
                for (int c = at.column - 1; c <= at.column + 1; ++c)
                    mark(r, c);
            break;
        case BoosterType::DestroyAType: {
            const int colour = IsDestroyATypeCode(cell.type) ? cell.type - 31 : -1;
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c) {
                    const int t = board.cells[r][c].type;
                    if (t == colour || t == colour + 50)
                        mark(r, c);
                }
            mark(at.row, at.column);
            break;
        }
    }
    return m;
}

bool InBoosterGroup(const BoardView& board, CellPos cell) {
    for (const auto& group : board.boosterGroups)
        if (std::find(group.begin(), group.end(), cell) != group.end())
            return true;
    return false;
}

// Where in a group of five or more to tap: the booster is made there, so in line with the most
// goal pieces outside the group.
CellPos BoosterCell(const BoardView& board, const std::vector<CellPos>& group,
                    const Credit& credit) {
    CellPos best = group.front();
    int bestCount = -1;
    for (const CellPos& cell : group) {
        int count = 0;
        for (int i = 0; i < 9; ++i) {
            count += credit.IsGoal(board.cells[cell.row][i].type) ? 1 : 0;
            count += credit.IsGoal(board.cells[i][cell.column].type) ? 1 : 0;
        }
        if (count > bestCount) {
            best = cell;
            bestCount = count;
        }
    }
    return best;
}

int ColourOf(int type) {
    return IsColorChangingCode(type) ? type - 50 : type;
}

// A windmill shows one wing per colour but yellow, each once.
bool NewWing(const BoardCell& windmill, int colour) {
    return colour >= 1 && colour <= 5 && (windmill.wings & (1u << colour)) == 0;
}

// How far a piece on the board is towards counting for its goal, below one.
double Partial(const BoardCell& cell, int row) {
    if (IsToyCode(cell.type))
        return 0.8 * (1 - row / 9.0);
    if (cell.type == kWindmillCode)
        return 0.9 * std::popcount(cell.wings) / 5.0;
    if (IsMacaronCode(cell.type))
        return 0.8 * (4 - std::clamp(cell.toppings, 0, 4)) / 5.0;
    if (cell.type == kWrappedCandyCode)
        return cell.wrapped ? 0 : 0.5;
    return 0;
}

double BoosterMakingBonus(std::size_t size) {
    if (size >= 9)
        return 60;
    if (size >= 7)
        return 40;
    if (size >= 5)
        return 25;
    return 0;
}

double Sum(const std::map<int, double>& credit) {
    double sum = 0;
    for (const auto& [type, amount] : credit)
        sum += amount;
    return sum;
}

constexpr double kGoalWeight = 1000;
constexpr double kSizeWeight = 10;
constexpr double kCombineBonus = 100;

// An ability play is worth making when its hits collect at least this many goal pieces more
// than the best tap, when no tap makes goal progress, or in the last moves (uses left at the
// end are worth nothing).
constexpr double kAbilityMargin = 1;
constexpr int kSpendAllMoves = 2;

bool WorthAnAbility(const BoardView& board, const std::vector<TapValue>& taps,
                    const AbilityValue& play) {
    const double tap = taps.empty() ? 0 : taps.front().goalProgress;
    return play.goalProgress > 0 && (tap <= 0 || play.goalProgress >= tap + kAbilityMargin ||
                                     board.movesLeft <= kSpendAllMoves);
}

Move ToMove(const AbilityValue& play) {
    return AbilityMove(play.ability, play.cell, play.colour);
}

class GreedyPolicy : public Policy {
  public:
    Move Choose(const Turn& turn) override {
        const std::vector<TapValue> ranked = RankTaps(turn.board);
        if (turn.abilities) {
            const std::vector<AbilityValue> plays = RankAbilities(turn.board, ranked);
            if (!plays.empty() && WorthAnAbility(turn.board, ranked, plays.front()))
                return ToMove(plays.front());
        }
        return ranked.empty() ? Move{} : TapMove(ranked.front().cell);
    }
};

// What the uses left are worth to the lookahead, so that spending one must buy more goal
// progress than about one piece of a goal of twenty; nothing in the last moves.
double StockValue(const BoardView& board) {
    double uses = 0;
    for (int n : board.abilityUses)
        uses += std::max(0, n);
    return 5.0 * uses * std::clamp(board.movesLeft / 4.0, 0.0, 1.0);
}

// Depth one, a few candidates: each try replays the whole play so far in a fresh game, so a
// decision at move m costs about (width - 1) * m taps of frames; deeper trees would multiply
// that by the width per level. With abilities, the greedy's best two ability plays that make
// goal progress are tried beside the taps.
class LookaheadPolicy : public Policy {
  public:
    static constexpr std::size_t kWidth = 3;
    static constexpr std::size_t kAbilityWidth = 2;

    Move Choose(const Turn& turn) override {
        const std::vector<TapValue> ranked = RankTaps(turn.board);
        std::vector<Move> candidates;
        for (std::size_t i = 0; i < ranked.size() && i < kWidth; ++i)
            candidates.push_back(TapMove(ranked[i].cell));
        if (turn.abilities) {
            const std::vector<AbilityValue> plays = RankAbilities(turn.board, ranked);
            for (std::size_t i = 0; i < plays.size() && i < kAbilityWidth; ++i)
                candidates.push_back(ToMove(plays[i]));
        }
        if (candidates.size() <= 1)
            return candidates.empty() ? Move{} : candidates.front();
        std::size_t best = 0;
        double bestValue = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const BoardView& after = turn.lookahead.Try(candidates[i]);
            // Nothing beats a win; the other tries are not needed.
            if (after.state == GameState::Success)
                return candidates[i];
            double v = EvaluateBoard(after, turn.startGoals);
            if (turn.abilities)
                v += StockValue(after);
            if (v > bestValue) {
                bestValue = v;
                best = i;
            }
        }
        return candidates[best];
    }
};

// A board piece an ability's hit takes away when it is a booster: unfired, a loss.
constexpr double kBoosterLoss = 150;

// Cotton candy grows only from cotton candy: a play that takes the last of it while its goal
// wants more loses the level, however much else it collects.
bool TakesTheLastCottonCandy(const BoardView& board, const Mask& hit) {
    int needed = 0;
    for (const GoalState& g : board.goals)
        needed += g.type == kCottonCandyCode ? std::max(0, g.remaining) : 0;
    if (needed == 0)
        return false;
    int left = 0, taken = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const BoardCell& cell = board.cells[r][c];
            if (cell.type != kCottonCandyCode)
                continue;
            ++left;
            taken += hit[r][c] && !cell.caged ? 1 : 0;
        }
    return taken > 0 && taken == left && taken < needed;
}
constexpr double kLosingPlay = 1e6;

// The greedy's value of tapping a colour group; nothing when no cell of it takes the tap.
std::optional<TapValue> ValueGroup(const BoardView& board, const std::vector<CellPos>& all) {
    // Only cells a tap lands on; the group is blasted whichever of them is tapped.
    std::vector<CellPos> group;
    for (const CellPos& c : all)
        if (board.at(c).reachable)
            group.push_back(c);
    if (group.empty())
        return std::nullopt;
    Credit credit(board);
    const int colour = ColourOf(board.at(all.front()).type);
    Mask cleared{};
    for (const CellPos& c : all)
        cleared[c.row][c.column] = true;
    credit.Cleared(cleared);
    // Obstacles and cages beside the group take a strike.
    Mask struck{};
    for (const CellPos& c : all) {
        const int around[4][2] = {{c.row + 1, c.column},
                                  {c.row - 1, c.column},
                                  {c.row, c.column + 1},
                                  {c.row, c.column - 1}};
        for (const auto& n : around)
            if (OnBoard(n[0], n[1]) && !cleared[n[0]][n[1]])
                struck[n[0]][n[1]] = true;
    }
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            if (!struck[r][c])
                continue;
            const BoardCell& cell = board.cells[r][c];
            if (cell.caged)
                credit.Add(kCageCode);
            else if (cell.type == kWindmillCode)
                credit.Add(kWindmillCode, NewWing(cell, colour) ? 0.2 : 0);
            else if (IsObstacle(cell.type))
                credit.Add(cell.type);
        }
    TapValue v;
    v.cell = all.size() >= 5 ? BoosterCell(board, group, credit) : group.front();
    v.credit = credit.Capped();
    v.goalProgress = Sum(v.credit);
    v.value = kGoalWeight * v.goalProgress + kSizeWeight * static_cast<double>(all.size()) +
              BoosterMakingBonus(all.size());
    Mask reached = cleared;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            reached[r][c] = reached[r][c] || struck[r][c];
    if (TakesTheLastCottonCandy(board, reached))
        v.value -= kLosingPlay;
    return v;
}

}  // namespace

std::vector<TapValue> RankTaps(const BoardView& board) {
    std::vector<TapValue> ranked;
    for (const auto& all : board.groups)
        if (auto v = ValueGroup(board, all))
            ranked.push_back(*v);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const BoardCell& cell = board.cells[r][c];
            if (!cell.booster || cell.caged || !cell.reachable)
                continue;
            const bool combined = InBoosterGroup(board, {r, c});
            const Mask area = BoosterArea(board, {r, c}, combined);
            Credit credit(board);
            credit.Cleared(area);
            int size = 0;
            for (const auto& line : area)
                for (bool in : line)
                    size += in ? 1 : 0;
            TapValue v;
            v.cell = {r, c};
            v.credit = credit.Capped();
            v.goalProgress = Sum(v.credit);
            v.value =
                kGoalWeight * v.goalProgress + kSizeWeight * size + (combined ? kCombineBonus : 0);
            if (TakesTheLastCottonCandy(board, area))
                v.value -= kLosingPlay;
            ranked.push_back(v);
        }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const TapValue& a, const TapValue& b) { return a.value > b.value; });
    return ranked;
}

namespace {

// The colour group a tap at `at` would blast, found on the board as the game's search finds
// them: cubes of one colour side by side (a colour-changing cube by its colour), none caged.
std::vector<CellPos> GroupAt(const BoardView& board, CellPos at) {
    auto colourAt = [&](CellPos p) {
        const BoardCell& c = board.at(p);
        if (c.caged || c.booster || !(IsColorCode(c.type) || IsColorChangingCode(c.type)))
            return -1;
        return ColourOf(c.type);
    };
    const int colour = colourAt(at);
    std::vector<CellPos> group;
    if (colour < 0)
        return group;
    Mask seen{};
    seen[at.row][at.column] = true;
    group.push_back(at);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const CellPos c = group[i];
        const CellPos around[4] = {{c.row + 1, c.column},
                                   {c.row - 1, c.column},
                                   {c.row, c.column + 1},
                                   {c.row, c.column - 1}};
        for (const CellPos& n : around)
            if (OnBoard(n.row, n.column) && !seen[n.row][n.column] && colourAt(n) == colour) {
                seen[n.row][n.column] = true;
                group.push_back(n);
            }
    }
    return group;
}

AbilityValue ValueHits(const BoardView& board, AbilityType ability, CellPos cell, const Mask& hit) {
    AbilityValue v;
    v.ability = ability;
    v.cell = cell;
    if (TakesTheLastCottonCandy(board, hit))
        return v;
    Credit credit(board);
    credit.Cleared(hit);
    int boosters = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            boosters += hit[r][c] && board.cells[r][c].booster ? 1 : 0;
    v.credit = credit.Capped();
    v.goalProgress = Sum(v.credit);
    v.value = kGoalWeight * v.goalProgress - kBoosterLoss * boosters -
              Constants::GetMinitransactionAbilityPrice(ability);
    return v;
}

}  // namespace

std::vector<AbilityValue> RankAbilities(const BoardView& board) {
    return RankAbilities(board, RankTaps(board));
}

std::vector<AbilityValue> RankAbilities(const BoardView& board, const std::vector<TapValue>& taps) {
    std::vector<AbilityValue> ranked;
    auto uses = [&](AbilityType a) { return board.abilityUses[static_cast<std::size_t>(a)] > 0; };
    auto keep = [&](const AbilityValue& v) {
        if (v.goalProgress > 0)
            ranked.push_back(v);
    };
    auto occupied = [&](int r, int c) { return board.cells[r][c].type >= 0; };
    // One aim per row, column and kind: the first legal cell of it.
    std::array<bool, 9> rowDone{}, columnDone{};
    std::map<ShapeType, bool> kindDone;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const CellPos at{r, c};
            if (IsLegalAbilityTarget(board, AbilityType::DestroyShape, at)) {
                Mask hit{};
                hit[r][c] = true;
                keep(ValueHits(board, AbilityType::DestroyShape, at, hit));
            }
            if (!rowDone[static_cast<std::size_t>(r)] &&
                IsLegalAbilityTarget(board, AbilityType::DestroyRow, at)) {
                rowDone[static_cast<std::size_t>(r)] = true;
                Mask hit{};
                for (int i = 0; i < 9; ++i)
                    hit[r][i] = occupied(r, i);
                keep(ValueHits(board, AbilityType::DestroyRow, at, hit));
            }
            if (!columnDone[static_cast<std::size_t>(c)] &&
                IsLegalAbilityTarget(board, AbilityType::DestroyColumn, at)) {
                columnDone[static_cast<std::size_t>(c)] = true;
                Mask hit{};
                for (int i = 0; i < 9; ++i)
                    hit[i][c] = occupied(i, c);
                keep(ValueHits(board, AbilityType::DestroyColumn, at, hit));
            }
            const ShapeType kind = board.cells[r][c].shape;
            if (!kindDone[kind] && IsLegalAbilityTarget(board, AbilityType::DestroyAType, at)) {
                kindDone[kind] = true;
                // Every piece of the kind but boosters; caged ones lose their cages.
                Mask hit{};
                for (int i = 0; i < 9; ++i)
                    for (int j = 0; j < 9; ++j) {
                        const BoardCell& other = board.cells[i][j];
                        hit[i][j] = other.type >= 0 && !other.booster && other.shape == kind;
                    }
                keep(ValueHits(board, AbilityType::DestroyAType, at, hit));
            }
        }
    if (uses(AbilityType::ChangeColor)) {
        const double now = taps.empty() ? 0 : taps.front().value;
        // One copy to dye, each cube dyed in turn and put back: the rest stays the board's.
        BoardView dyed = board;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                const CellPos at{r, c};
                if (!IsLegalAbilityTarget(board, AbilityType::ChangeColor, at) ||
                    board.cells[r][c].caged)
                    continue;
                // Only a neighbour's colour joins the cube to anything.
                const CellPos around[4] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
                bool tried[6] = {};
                for (const CellPos& n : around) {
                    if (!OnBoard(n.row, n.column))
                        continue;
                    const int t = board.at(n).type;
                    if (!IsColorCode(t) && !IsColorChangingCode(t))
                        continue;
                    const int colour = ColourOf(t);
                    if (tried[colour] || !IsLegalDyeColour(board, at, colour))
                        continue;
                    tried[colour] = true;
                    BoardCell& cube = dyed.cells[r][c];
                    const BoardCell undyed = cube;
                    cube.type = colour;
                    cube.shape = static_cast<ShapeType>(colour);
                    const std::vector<CellPos> group = GroupAt(dyed, at);
                    const std::optional<TapValue> then =
                        group.size() < 2 ? std::nullopt : ValueGroup(dyed, group);
                    cube = undyed;
                    if (!then || then->value <= now)
                        continue;
                    AbilityValue v;
                    v.ability = AbilityType::ChangeColor;
                    v.cell = at;
                    v.colour = colour;
                    v.credit = then->credit;
                    v.goalProgress = then->goalProgress;
                    v.value = then->value - now -
                              Constants::GetMinitransactionAbilityPrice(AbilityType::ChangeColor);
                    keep(v);
                }
            }
    }
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const AbilityValue& a, const AbilityValue& b) { return a.value > b.value; });
    return ranked;
}

Move TapMove(CellPos cell) {
    Step s;
    s.kind = Step::Kind::Tap;
    s.row = cell.row;
    s.column = cell.column;
    return {s};
}

Move AbilityMove(AbilityType ability, CellPos cell, int colour) {
    Step box;
    box.kind = Step::Kind::Ability;
    box.index = static_cast<int>(ability);
    Move move{box, TapMove(cell).front()};
    if (ability == AbilityType::ChangeColor) {
        Step pick;
        pick.kind = Step::Kind::Color;
        pick.index = colour;
        Step wait;
        wait.kind = Step::Kind::Wait;
        wait.seconds = kDyeWaitSeconds;
        move.push_back(pick);
        move.push_back(wait);
    }
    return move;
}

std::string MoveFault(const BoardView& board, const Move& move, bool abilities) {
    if (move.empty())
        return "";
    const Step& first = move.front();
    switch (first.kind) {
        case Step::Kind::Wait:
            return move.size() == 1 ? "" : "a wait with more steps";
        case Step::Kind::Tap:
            if (move.size() != 1)
                return "a tap with more steps";
            return IsLegalTap(board, {first.row, first.column})
                       ? ""
                       : "the policy chose a cell that is not a legal tap";
        case Step::Kind::Ability: {
            if (!abilities)
                return "the policy used an ability in a play without abilities";
            if (first.index < 0 || first.index > 4)
                return "the policy chose no ability";
            const auto ability = static_cast<AbilityType>(first.index);
            const bool dye = ability == AbilityType::ChangeColor;
            if (move.size() != (dye ? 4u : 2u) || move[1].kind != Step::Kind::Tap ||
                (dye && (move[2].kind != Step::Kind::Color || move[3].kind != Step::Kind::Wait)))
                return "an ability play that is not its box and the aiming tap";
            const CellPos cell{move[1].row, move[1].column};
            if (!IsLegalAbilityTarget(board, ability, cell))
                return "the policy aimed an ability at a cell it cannot take";
            if (dye && !IsLegalDyeColour(board, cell, move[2].index))
                return "the policy dyed a cube its own colour";
            return "";
        }
        default:
            return "the policy chose a step the bot does not play";
    }
}

double EvaluateBoard(const BoardView& board, const std::vector<GoalState>& startGoals) {
    if (!board.hasBoard)
        return -1e12;
    if (board.state == GameState::Success)
        return 1e9 + board.movesLeft;
    if (board.state == GameState::Over)
        return -1e9;
    std::map<int, int> onBoard;
    double boosters = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const BoardCell& cell = board.cells[r][c];
            if (cell.type >= 0)
                ++onBoard[cell.type];
            onBoard[kBubbleCode] += cell.bubble ? 1 : 0;
            onBoard[kCageCode] += cell.caged ? 1 : 0;
            if (cell.booster)
                boosters += cell.boosterKind == BoosterType::DestroyAType ? 7
                            : cell.boosterKind == BoosterType::Bomb       ? 5
                                                                          : 4;
        }
    boosters += 6.0 * static_cast<double>(board.boosterGroups.size());
    // Each goal by the share done, so small and large goals weigh alike; a toy on its way
    // down counts for part of one.
    double progress = 0;
    int done = 0;
    bool lost = false;
    std::map<int, double> start;
    for (std::size_t i = 0; i < startGoals.size() && i < board.goals.size(); ++i) {
        const int type = board.goals[i].type;
        const double total = std::max(1, startGoals[i].remaining);
        const int left = std::max(0, board.goals[i].remaining);
        start[type] += total;
        double partial = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (board.cells[r][c].type == type)
                    partial += Partial(board.cells[r][c], r);
        progress += (total - left + std::min(partial, static_cast<double>(left))) / total;
        done += left == 0 ? 1 : 0;
        // Pieces that never come back: once fewer are left than the goal needs, the level
        // is lost, however many moves remain. Cubes and toys refill; cotton candy grows.
        const bool refills = IsColorCode(type) || IsColorChangingCode(type) || IsToyCode(type) ||
                             (type == kCottonCandyCode && onBoard[type] > 0);
        if (left > 0 && !refills && onBoard[type] < left)
            lost = true;
    }
    const std::vector<TapValue> next = RankTaps(board);
    double nextProgress = 0;
    if (!next.empty())
        for (const auto& [type, amount] : next.front().credit)
            nextProgress += amount / std::max(1.0, start[type]);
    std::size_t largest = 0;
    for (const auto& g : board.groups)
        largest = std::max(largest, g.size());
    return (lost ? -1e8 : 0) + 100 * progress + 25 * done + boosters + 20 * nextProgress +
           0.3 * static_cast<double>(largest) + 0.5 * board.movesLeft;
}

std::unique_ptr<Policy> MakePolicy(std::string_view name) {
    if (name == "greedy")
        return std::make_unique<GreedyPolicy>();
    if (name == "lookahead")
        return std::make_unique<LookaheadPolicy>();
    return nullptr;
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names{"greedy", "lookahead"};
    return names;
}

}  // namespace bonbrio::sim
