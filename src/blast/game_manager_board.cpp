// After a blast: falling pieces, refill, points, the move count, group finding with its hint
// pictures, and the shuffle of a board without groups.

#include <algorithm>
#include <cstdint>

#include "blast/game_manager.h"
#include "blast/level_manager.h"
#include "board/basic_shape.h"
#include "board/block_catalogue.h"
#include "boosters/booster.h"
#include "boosters/booster_controller.h"
#include "goals/requirements_controller.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio {

using platform::Routine;
using platform::Seconds;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kRows = Constants::Rows;
constexpr int kColumns = Constants::Columns;

// What a colour group can take at each cell, read from the board once per search: the search
// and what it starts (hint pictures, toy checks) change nothing on the board. A border of cells
// no group takes lets the search go without edge tests.
constexpr int kWall = -1;   // not occupied, or caged: done with at once
constexpr int kOther = -2;  // no piece, a booster, a toy, off the board: a group passes it by
constexpr int kStride = kColumns + 2;

constexpr int At(int row, int column) {
    return (row + 1) * kStride + column + 1;
}

struct SearchBoard {
    std::array<int, (kRows + 2) * kStride> colour;
    std::array<bool, (kRows + 2) * kStride> checked{};
};

void ReadColours(const ShapesArray& shapes, SearchBoard& board) {
    board.colour.fill(kOther);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            int& c = board.colour[At(row, column)];
            const IShape* piece = shapes.GetShape(row, column);
            if (shapes.GetPlaceStatus(row, column) != PlaceStatus::Occupied ||
                shapes.HasCage(row, column))
                c = kWall;
            else if (!piece || piece->IsBooster() || piece->Type() == ShapeType::Toy)
                c = kOther;
            else
                c = static_cast<int>(piece->Type());
        }
}

// The cells of the colour joined to (row, col), depth first: right, left, up, down. A stack of
// cells still to look at stands for the recursion; each is judged when taken, as a call would
// judge it, so the cells come in the same order.
void FloodColour(int colour, int row, int column, SearchBoard& board, CellList& matchList) {
    std::array<std::int16_t, 4 * kRows * kColumns + 1> todo;
    std::size_t n = 0;
    todo[n++] = static_cast<std::int16_t>(At(row, column));
    while (n > 0) {
        const int at = todo[--n];
        if (board.checked[at])
            continue;
        const int here = board.colour[at];
        if (here == kWall) {
            board.checked[at] = true;
            continue;
        }
        // Examined again later as a start of its own.
        if (here != colour)
            continue;
        matchList.push_back(Cell(at / kStride - 1, at % kStride - 1));
        board.checked[at] = true;
        todo[n++] = static_cast<std::int16_t>(at - kStride);
        todo[n++] = static_cast<std::int16_t>(at + kStride);
        todo[n++] = static_cast<std::int16_t>(at - 1);
        todo[n++] = static_cast<std::int16_t>(at + 1);
    }
}

// An empty list, one of the spares if there is one.
CellList TakeSpare(std::vector<CellList>& spares) {
    if (spares.empty())
        return {};
    CellList list = std::move(spares.back());
    spares.pop_back();
    list.clear();
    return list;
}

// A new piece waits above the board and drops in; it shows only once it passes the frame's
// top edge over its column, as if it came out from behind it.
void HideAboveTheBoard(platform::GameObject* piece, const LevelManager& lm, int column) {
    int top = kRows - 1;
    while (top > 0 && !lm.IsPositionAvailable(top, column))
        --top;
    const Vec3 cell = Constants::GetBoardPosition(top, column);
    const float edge = cell.y + (Constants::CellSize + Constants::FrameWidth) / 2;
    constexpr float kReach = 20;  // well past the screen on the other three sides
    piece->AddComponent<platform::SpriteClip>()->area = {cell.x - kReach, edge - 2 * kReach,
                                                         2 * kReach, 2 * kReach};
}

}  // namespace

void GameManager::ReArrangeBoard(CellList list, bool isDecreaseMoves, float decreaseWaitTime) {
    if (!shapes)
        return;
    if (isDecreaseMoves)
        StartRoutine(_DecreaseMoves(decreaseWaitTime));

    // Fall: past holes and empty cells, never past a stable object.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (shapes->GetPlaceStatus(row, column) != PlaceStatus::Empty)
                continue;
            for (int above = row + 1; above < kRows; ++above) {
                if (shapes->GetPlaceStatus(above, column) != PlaceStatus::Occupied)
                    continue;
                if (!shapes->IsStableObject(above, column) &&
                    !LowerRowsHaveStableObject(above, column, row)) {
                    shapes->MoveShape(above, column, row, column);
                    break;
                }
            }
        }
    }

    // Refill from above; every new piece of one rearrangement starts from the same height.
    LevelManager* lm = LevelManager::Instance();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (!lm || !lm->IsPositionAvailable(row, column) ||
                shapes->GetPlaceStatus(row, column) != PlaceStatus::Empty ||
                UpperRowsHasStableObjects(row, column))
                continue;
            const int code = RefillCode();
            if (code < 0)
                continue;
            const float x = Constants::GetBoardPosition(row, column).x;
            auto it = blockTemplates.find(code);
            if (it == blockTemplates.end())
                continue;
            platform::GameObject* object = platform::GetResources().Instantiate(it->second);
            IShape* piece = object ? object->GetComponent<BasicShape>() : nullptr;
            if (!piece)
                continue;
            object->SetPosition({x, Constants::NewShapeYPosition, object->position().z});
            HideAboveTheBoard(object, *lm, column);
            shapes->PlaceNewShape(column, piece);
        }
    }

    const int n = static_cast<int>(list.size());
    const int points = 25 * n * n;
    if (points > 0) {
        AddScore(points);
        StartRoutine(_PointAnimation(points));
    }
    FindAllMatches();
}

int GameManager::RefillCode() {
    if (instantiateNewToy && !instantiateToyList.empty()) {
        instantiateNewToy = false;
        const int code = instantiateToyList.front();
        instantiateToyList.erase(instantiateToyList.begin());
        return code;
    }
    if (instantiateList.empty())
        return -1;
    return instantiateList[world().random().Range(0, static_cast<int>(instantiateList.size()))];
}

Routine GameManager::_DecreaseMoves(float waitTime) {
    // None left is the floor: a count at or below it never wraps round to a high one.
    movesLeft = std::max(movesLeft, 1) - 1;
    UpdateMovesText();
    const bool lastMove = movesLeft <= 0;
    if (lastMove)
        ++movesRunningOut;
    co_await Seconds(waitTime + 0.3f);
    if (movesLeft > 0) {
        if (lastMove)
            --movesRunningOut;
        co_return;
    }
    // The last move's blasts, flights and toys settle before the level can be lost.
    co_await platform::Until([this] {
        std::erase_if(objectsCheckingForToy, [](const auto& o) { return !o; });
        return platform::Tweens().PlayingCount() == 0 && objectsCheckingForToy.empty();
    });
    // An earlier count may have ended the level already; it ends once.
    if (gameState != bonbrio::GameState::Success && gameState != bonbrio::GameState::Over)
        GameOver();
    if (lastMove)
        --movesRunningOut;
}

Routine GameManager::_Shuffle() {
    // Counted while the routine lives, however it ends (the board's checks read it).
    struct Running {
        int& count;
        explicit Running(int& c) : count(++c) {}
        ~Running() { --count; }
    } running(shufflesRunning);
    co_await Seconds(changePositionDelay + 0.4f);
    std::vector<IShape*> pieces;
    std::vector<Vec2> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (IShape* piece = shapes->GetShape4Shuffle(row, column)) {
                pieces.push_back(piece);
                cells.push_back(Cell(row, column));
            }
        }
    }
    for (const Vec2& cell : cells) {
        const int pick = world().random().Range(0, static_cast<int>(pieces.size()));
        IShape* piece = pieces[pick];
        pieces.erase(pieces.begin() + pick);
        const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
        shapes->SetShape(r, c, piece);
        piece->ChangePosition(r, c, ChangePositionType::Shuffle);
    }
    co_await Seconds(0.4f);
    // Done: a search that still finds no group starts the next one.
    shuffle = {};
    FindAllMatches();
}

void GameManager::FindAllMatches() {
    if (!shapes)
        return;
    FindBlockMatches();
    FindBoosterMatches();
    // One shuffle at a time: the one on its way takes the board as it finds it then.
    if (allMatches.empty() && !shuffle.IsRunning())
        shuffle = StartRoutine(_Shuffle());
}

void GameManager::FindBlockMatches() {
    for (CellList& list : allMatches)
        spareGroups.push_back(std::move(list));
    allMatches.clear();
    BoosterController* boosters = BoosterController::Instance();
    SearchBoard board;
    ReadColours(*shapes, board);
    // One buffer for every search; only groups are kept, each in a list of its own size.
    CellList group;
    group.reserve(kRows * kColumns);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            bool& visited = board.checked[At(row, column)];
            if (visited)
                continue;
            if (board.colour[At(row, column)] == kWall) {
                visited = true;
                continue;
            }
            auto* piece = PieceAs<BasicShape>(shapes->GetShape(row, column));
            if (!piece)
                continue;
            if (!piece->IsBooster() && static_cast<int>(piece->Type()) < 6) {
                group.clear();
                FloodColour(static_cast<int>(piece->Type()), row, column, board, group);
                if (group.size() >= 2) {
                    if (boosters)
                        boosters->ChangeSprites(group);
                    allMatches.push_back(TakeSpare(spareGroups));
                    allMatches.back().assign(group.begin(), group.end());
                } else {
                    piece->ChangeSprite(false, 1);
                }
            } else if (piece->Type() == ShapeType::Toy) {
                piece->CheckForToy();
            }
        }
    }
}

void GameManager::FindBoosterMatches() {
    allBoosterMatches.clear();
    Visited visited{};
    BoosterController* boosters = BoosterController::Instance();
    CellList group;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (visited[row][column])
                continue;
            if (shapes->GetPlaceStatus(row, column) != PlaceStatus::Occupied) {
                visited[row][column] = true;
                continue;
            }
            // Most cells hold no booster: ask that before the cast.
            IShape* piece = shapes->GetShape(row, column);
            auto* booster = piece && piece->IsBooster() ? PieceAs<Booster>(piece) : nullptr;
            if (!booster)
                continue;
            group.clear();
            FindBoostersRecursive(row, column, group, visited);
            if (group.size() >= 2) {
                if (boosters)
                    boosters->ChangeBoosterSprites(group);
                allBoosterMatches.emplace_back(group.begin(), group.end());
            } else {
                booster->MultipleBoosterEffect(false);
            }
        }
    }
}

void GameManager::FindBoostersRecursive(int row, int col, CellList& matchList,
                                        Visited& boosterCheckList) {
    if (!ShapesArray::IsOnBoard(row, col) || boosterCheckList[row][col])
        return;
    if (shapes->GetPlaceStatus(row, col) != PlaceStatus::Occupied || shapes->HasCage(row, col)) {
        boosterCheckList[row][col] = true;
        return;
    }
    IShape* piece = shapes->GetShape(row, col);
    if (!piece || !piece->IsBooster())
        return;
    matchList.push_back(Cell(row, col));
    boosterCheckList[row][col] = true;
    FindBoostersRecursive(row, col + 1, matchList, boosterCheckList);
    FindBoostersRecursive(row, col - 1, matchList, boosterCheckList);
    FindBoostersRecursive(row + 1, col, matchList, boosterCheckList);
    FindBoostersRecursive(row - 1, col, matchList, boosterCheckList);
}

}  // namespace bonbrio
