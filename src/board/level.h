#pragma once
// One level as its file holds it. The grids are kept as the file writes them: nine arrays per
// group, one per column (the digit is the column, 0 = left), each indexed by row (0 = bottom).
// `macaronList` entries are (code, column, row, toppings) in x, y, z, w.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"

namespace bonbrio {

template <class T>
using LevelColumn = std::array<T, 9>;  // one column, indexed by row
template <class T>
using LevelColumns = std::array<LevelColumn<T>, 9>;  // [column][row], as the editor paints

struct Level {
    int number = 0;
    std::vector<int> requirements;  // goal amount per type code; 0 = no goal
    LevelColumn<bool> gridBubbleList0{}, gridBubbleList1{}, gridBubbleList2{}, gridBubbleList3{},
        gridBubbleList4{}, gridBubbleList5{}, gridBubbleList6{}, gridBubbleList7{},
        gridBubbleList8{};
    LevelColumn<int> gridTypeList0{}, gridTypeList1{}, gridTypeList2{}, gridTypeList3{},
        gridTypeList4{}, gridTypeList5{}, gridTypeList6{}, gridTypeList7{}, gridTypeList8{};
    LevelColumn<bool> gridCageList0{}, gridCageList1{}, gridCageList2{}, gridCageList3{},
        gridCageList4{}, gridCageList5{}, gridCageList6{}, gridCageList7{}, gridCageList8{};
    // Reserved: written as zeros and never used.
    LevelColumn<int> gridLifeAndMoveList0{}, gridLifeAndMoveList1{}, gridLifeAndMoveList2{},
        gridLifeAndMoveList3{}, gridLifeAndMoveList4{}, gridLifeAndMoveList5{},
        gridLifeAndMoveList6{}, gridLifeAndMoveList7{}, gridLifeAndMoveList8{};
    // Reserved: written as false and never used.
    bool isBlock0Active = false, isBlock1Active = false, isBlock2Active = false,
         isBlock3Active = false, isBlock4Active = false, isBlock5Active = false;
    std::vector<int> newBlockTypesList;  // refill codes; toys (40-47) among them are queued
    // Codes (50-55) a colour-changing cube may take; absent means all six.
    std::optional<std::vector<int>> colorChangingList;
    std::vector<platform::Vec4> macaronList;
    int numberOfMoves = 0;

    Level() = default;
    // From the editor's grids, each indexed [column][row].
    Level(int number, std::vector<int> requirements, const LevelColumns<bool>& gridBubbleList,
          const LevelColumns<int>& gridTypeList, const LevelColumns<bool>& gridCageList,
          const LevelColumns<int>& gridLifeAndMoveList, int numberOfMoves,
          std::vector<int> newBlockTypesList, std::optional<std::vector<int>> colorChangingList,
          std::vector<platform::Vec4> macaronList);

    // The nine arrays of a group, column 0 first.
    LevelColumns<int> GetGridTypeList() const;
    LevelColumns<bool> GetBubbleList() const;
    LevelColumns<bool> GetCageList() const;
    LevelColumns<int> GetLifeAndMoveList() const;

    bool operator==(const Level&) const = default;
};

// The file form: every member, in the file's order (an absent colour list is written as null).
platform::OrderedJson LevelToJson(const Level& level);
// Compact text, as the editor saves it.
std::string WriteLevelJson(const Level& level);

// Reads a level file's text. A file that is not a JSON object, holds a member of the wrong type
// or a grid array of the wrong length, or lacks `numberOfMoves` (or gives fewer than 1) or a
// refill list with at least one code that is not a toy, gives nothing and a one-line reason in
// *fault. Members that are absent (or null) otherwise keep their defaults. Cell codes are not
// range-checked here: the board gives an unknown code no cell.
std::optional<Level> ParseLevel(std::string_view text, std::string* fault = nullptr);

// ParseLevel for a file from outside the program: a fault is logged in one line naming
// `fileName`, and the level counts as absent.
std::optional<Level> ReadLevelFile(std::string_view fileName, std::string_view text);

}  // namespace bonbrio
