/*
 * Parses level text into a record and later turns that record into goals, layout grids, frame
 * pieces, blocks and start boosters. Loading only replaces the record; ReadLevelInfo does the
 * building and needs a loaded level first. It copies the record's layout into the grids before
 * anything else on the board, because the frame, the cell checks and the booster search read those
 * grids and not the record. Blocks go into the game manager's shape grid, and the start boosters
 * come last, since they replace cubes already standing there.
 */
#include "blast/level_manager.h"

#include <cmath>

#include "blast/game_manager.h"
#include "blast/player_record.h"
#include "blast/start_booster_choice.h"
#include "board/block_catalogue.h"
#include "boosters/booster_controller.h"
#include "goals/requirements_controller.h"
#include "obstacles/macaron.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace bonbrio {

using platform::Vec3;

namespace {

// The toppings the first macaron entry at the cell gives (its column and row truncated), or 0.
int ToppingsAt(const Level& level, int row, int column) {
    // An entry holds the column in y, the row in z and the topping count in w. The count is
    // clamped to 0..4 and its fraction cut: 2.7 gives 2, 6 gives 4 and -1 gives 0. Later entries
    // for the same cell are not reached.
    for (const platform::Vec4& m : level.macaronList)
        if (std::trunc(m.y) == static_cast<float>(column) &&
            std::trunc(m.z) == static_cast<float>(row))
            return m.w >= 4 ? 4 : m.w <= 0 ? 0 : static_cast<int>(m.w);
    return 0;
}

constexpr int kRows = Constants::Rows;
constexpr int kColumns = Constants::Columns;

// Frame pieces and boosters lie over every block; background tiles behind them all.
constexpr float kFrameZ = -6;
constexpr float kBackgroundZ = 6;

platform::GameObject* Make(const std::string& name) {
    platform::Resources& resources = platform::GetResources();
    if (name.empty() || !resources.HasTemplate(name))
        return nullptr;
    return resources.Instantiate(name);
}

// A frame piece or tile the scene names but has no template for shows as the resources'
// magenta square: it only decorates, so a stand-in changes no rule.
platform::GameObject* MakeDecoration(const std::string& name) {
    return name.empty() ? nullptr : platform::GetResources().Instantiate(name);
}

}  // namespace

LevelManager::LevelManager()
    : blockTypeNames(BuildBlockTypeNames()),
      typeCodesForReaminingMoves(BuildTypeCodesForRemainingMoves()) {
    LevelLayout::ProvideBy<LevelManager>();
}

// The loaded record has to outlive the scene in which it was read, because the board is built in
// the next one.
void LevelManager::Start() {
    world().DontDestroyOnLoad(gameObject());
}

// For level 12 this reads "Levels/Level12" and names the text "Level12.json" in any fault message.
bool LevelManager::LoadLevel() {
    const int level = Constants::ActiveLevel();
    const std::string path = "Levels/Level" + std::to_string(level);
    std::optional<std::string> text = platform::GetResources().LoadText(path);
    if (!text) {
        platform::Log("LevelManager: no level file " + path);
        return false;
    }
    return LoadLevelFromText(*text, "Level" + std::to_string(level) + ".json");
}

bool LevelManager::LoadLevelFromText(std::string_view text, std::string_view fileName,
                                     std::string* fault) {
    // Parsing goes into a local, and loadedLevel is assigned only after it succeeds, so broken
    // text cannot damage the record already held. On success *fault is left untouched.
    std::string reason;
    std::optional<Level> level = ParseLevel(text, &reason);
    if (!level) {
        platform::Log(std::string(fileName) + ": " + reason);
        if (fault)
            *fault = std::string(fileName) + ": " + reason;
        return false;
    }
    loadedLevel = std::move(level);
    return true;
}

// Both lists are cleared first and filled in step, so types[i] belongs to amounts[i]. Requirements
// {0, 5, 0, 3} give types {1, 3} and amounts {5, 3}; with no level loaded both come back empty.
void LevelManager::GetRequirements(std::vector<int>& types, std::vector<int>& amounts) const {
    types.clear();
    amounts.clear();
    if (!loadedLevel)
        return;
    for (int i = 0; i < static_cast<int>(loadedLevel->requirements.size()); ++i) {
        if (loadedLevel->requirements[i] > 0) {
            types.push_back(i);
            amounts.push_back(loadedLevel->requirements[i]);
        }
    }
}

// The range tests must stay before the grid read: CreateBoard asks about neighbours at row -1 or
// column kColumns, and those have to count as missing without being indexed.
bool LevelManager::IsPositionAvailable(int row, int column) const {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns &&
           levelTypeList[row][column] != kHoleCode;
}

bool LevelManager::IsMissing(int row, int column) const {
    return !IsPositionAvailable(row, column);
}

void LevelManager::Place(const std::string& piece, float x, float y) const {
    if (platform::GameObject* o = MakeDecoration(piece))
        o->SetPosition({x, y, kFrameZ});
}

// Each existing cell draws its own share of the frame, in halves, by looking at its eight
// neighbours. A lone cell gets four corner pieces and no sides. A cell inside a straight left edge
// gets two vertical halves. Missing cells draw nothing, so each piece is placed from the existing
// side of an edge.
void LevelManager::CreateBoard() {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (IsMissing(row, column))
                continue;
            const Vec3 p = Constants::GetBoardPosition(row, column);
            const float x = p.x, y = p.y;
            // Rows grow upward and columns to the right, so D is row - 1 and U is row + 1.
            const bool L = IsMissing(row, column - 1), R = IsMissing(row, column + 1);
            const bool D = IsMissing(row - 1, column), U = IsMissing(row + 1, column);
            const bool DL = IsMissing(row - 1, column - 1), DR = IsMissing(row - 1, column + 1);
            const bool UL = IsMissing(row + 1, column - 1), UR = IsMissing(row + 1, column + 1);

            if (platform::GameObject* tile = MakeDecoration(center))
                tile->SetPosition({x, y, kBackgroundZ});
            // The lower edge is split into a left and a right half. For the left one: no left
            // neighbour means an outer corner; a left neighbour with nothing below it means the
            // edge runs on straight; a left neighbour with a cell below it means the edge turns
            // down, which takes a concave piece set further out, at 0.395.
            if (D) {
                if (L)
                    Place(bottomLeft, x - 0.145f, y - 0.145f);
                else if (DL)
                    Place(sideHorizontal, x - 0.125f, y - 0.27f);
                else
                    Place(concaveTopLeft, x - 0.105f, y - 0.395f);
                if (R)
                    Place(bottomRight, x + 0.145f, y - 0.145f);
                else if (DR)
                    Place(sideHorizontal, x + 0.125f, y - 0.27f);
                else
                    Place(concaveTopRight, x + 0.105f, y - 0.395f);
            }
            if (U) {
                if (L)
                    Place(topLeft, x - 0.145f, y + 0.145f);
                else if (UL)
                    Place(sideHorizontal, x - 0.125f, y + 0.27f);
                else
                    Place(concaveBottomLeft, x - 0.105f, y + 0.395f);
                if (R)
                    Place(topRight, x + 0.145f, y + 0.145f);
                else if (UR)
                    Place(sideHorizontal, x + 0.125f, y + 0.27f);
                else
                    Place(concaveBottomRight, x + 0.105f, y + 0.395f);
            }
            // A half that meets a corner is drawn by the corner piece.
            if (L) {
                // With a cell present at the lower left, this half is an inner corner. That
                // diagonal cell places the concave piece from its own upper edge, so a side here
                // would overlap it.
                if (!D && DL)
                    Place(sideVertical, x - 0.27f, y - 0.125f);
                if (!U && UL)
                    Place(sideVertical, x - 0.27f, y + 0.125f);
            }
            if (R) {
                if (!D && DR)
                    Place(sideVertical, x + 0.27f, y - 0.125f);
                if (!U && UR)
                    Place(sideVertical, x + 0.27f, y + 0.125f);
            }
        }
    }
}

// Fills the goals, copies the layout, draws the frame and then fills the cells, in that order.
// Without a loaded level, moves is 0 and nothing is built.
void LevelManager::ReadLevelInfo(int& moves) {
    moves = 0;
    if (!loadedLevel) {
        platform::Log("LevelManager: no level loaded");
        return;
    }
    const Level& level = *loadedLevel;
    moves = level.numberOfMoves;

    if (RequirementsController* goals = RequirementsController::Instance()) {
        // The goal arrays are set up before the first goal is added; entries of 0 or less are not
        // goals and are skipped.
        goals->InitializeRequirementsArrays();
        for (int i = 0; i < static_cast<int>(level.requirements.size()); ++i)
            if (level.requirements[i] > 0)
                goals->AddRequirement(i, level.requirements[i]);
    }

    const LevelColumns<int> types = level.GetGridTypeList();
    const LevelColumns<bool> bubbles = level.GetBubbleList();
    const LevelColumns<bool> cages = level.GetCageList();
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            // The record's lists are indexed column first and the grids here row first, so the
            // indexes swap. The same swap must be kept for all three layers.
            levelTypeList[row][column] = types[column][row];
            levelBubbleList[row][column] = bubbles[column][row];
            levelCageList[row][column] = cages[column][row];
        }
    }
    newBlockTypesList = level.newBlockTypesList;
    // A level that gives no colour-changing list gets these six codes; a list that is given, even
    // an empty one, is taken as it is.
    colorChangingList = level.colorChangingList ? *level.colorChangingList
                                                : std::vector<int>{50, 51, 52, 53, 54, 55};

    // Has to follow the copy above, since IsMissing reads levelTypeList.
    CreateBoard();

    // Without a game manager that has its shape grid, the goals, layout and frame are still in
    // place, but no pieces are made.
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->HasShapes())
        return;
    ShapesArray& grid = gm->Shapes();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int code = levelTypeList[row][column];
            if (code == kEmptyAtFirstCode) {
                // Such a cell exists, so it has its tile and frame, but it starts without a piece.
                // A hole is marked NotAvailable instead.
                grid.SetPlaceStatus(row, column, PlaceStatus::Empty);
            } else if (code == kHoleCode || !IsTypeCode(code)) {
                grid.SetPlaceStatus(row, column, PlaceStatus::NotAvailable);
            } else {
                gm->CreateShape(row, column, code);
                // The toppings are not part of the type code, so they are set once the piece
                // stands in the grid. The cast also covers a cell where no macaron was made.
                if (IsMacaronCode(code))
                    if (auto* macaron = dynamic_cast<Macaron*>(grid.GetShape(row, column)))
                        macaron->SetToppingCount(ToppingsAt(level, row, column));
            }
            // Bubble and cage are layers of their own, placed after the cell's piece and
            // independent of which branch above was taken.
            if (levelBubbleList[row][column])
                if (platform::GameObject* bubble = Make(BlockTypeName(kBubbleCode)))
                    grid.PlaceBubble(row, column, bubble);
            if (levelCageList[row][column])
                if (platform::GameObject* cage = Make(BlockTypeName(kCageCode)))
                    grid.PlaceCage(row, column, cage);
        }
    }
    for (int index = 0; index < 3; ++index)
        PlaceStartBooster(index);
}

// Checks the pick and the owned count, finds a cube, swaps it for the booster and only then takes
// one from the count. The two failures that are logged also drop the pick, so it is not tried
// again.
void LevelManager::PlaceStartBooster(int startBoosterIndex) {
    StartBoosterChoice* run = StartBoosterChoice::Instance();
    GameManager* gm = GameManager::Instance();
    if (!run || !run->IsStartBoosterSelected(startBoosterIndex) || !gm || !gm->HasShapes())
        return;
    // A pick the player cannot pay for (a stored count edited to 0 or less) places nothing.
    PlayerRecord* settings = PlayerRecord::Instance();
    // With no player record the count is 0, so the next check returns and settings is known to be
    // non-null further down.
    const int owned = settings ? settings->GetStartBoosterCount(startBoosterIndex) : 0;
    if (owned <= 0) {
        platform::Log("LevelManager: start booster " + std::to_string(startBoosterIndex) +
                      " is not owned (count " + std::to_string(owned) + "); none placed");
        run->DeselectStartBooster(startBoosterIndex);
        return;
    }
    ShapesArray& grid = gm->Shapes();
    // Every cell is tried once, in random order, so a board without a plain cube in its layout
    // ends the search instead of drawing forever.
    int row = -1, column = -1;
    for (int cell : ShapesArray::RandomCellOrder(world().random())) {
        // Cell numbers run along the rows: number kColumns is row 1, column 0.
        const int r = cell / kColumns, c = cell % kColumns;
        IShape* piece = grid.GetShape(r, c);
        // The layout code alone is not enough: a start booster placed by an earlier call stands on
        // a colour cell too, and the IsBooster test keeps the next one from replacing it.
        if (IsColorCode(levelTypeList[r][c]) && piece && !piece->IsBooster()) {
            row = r;
            column = c;
            break;
        }
    }
    if (row < 0) {
        platform::Log("LevelManager: no cube for start booster " +
                      std::to_string(startBoosterIndex));
        run->DeselectStartBooster(startBoosterIndex);
        return;
    }
    // Index 1 keeps this default; index 0 picks either rocket direction with even odds.
    BoosterType kind = BoosterType::Bomb;
    if (startBoosterIndex == 0)
        kind = world().random().Value() < 0.5f ? BoosterType::HorizontalRocket
                                               : BoosterType::VerticalRocket;
    else if (startBoosterIndex == 2)
        kind = BoosterType::DestroyAType;

    // The cube is removed, not blasted: no burst and no fade under the new booster.
    IShape* cube = grid.GetShape(row, column);
    // Must come before the object is destroyed, so that removing this cube does not count towards
    // a colour goal.
    cube->DontCheckRequirementWhenDestroy();
    world().Destroy(cube->GetGameObject());
    grid.SetPlaceStatus(row, column, PlaceStatus::Empty);
    // The colour is read from the layout, not from the cube, which has just been handed over for
    // destruction. IsColorCode was checked in the search, so the code is a colour here.
    const auto colour = static_cast<ShapeType>(levelTypeList[row][column]);
    if (BoosterController* boosters = BoosterController::Instance())
        if (IShape* booster = boosters->CreateBooster(colour, kind, row, column))
            grid.SetShape(row, column, booster);

    settings->SetStartBoosterCount(startBoosterIndex, owned - 1);
    run->DeselectStartBooster(startBoosterIndex);
}

}  // namespace bonbrio
