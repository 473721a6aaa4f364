#pragma once
// Turns a level file into a playable board. It lives across the change from the map to the
// game scene: the map (or the editor's play button) loads the chosen level's file, the start
// screen reads the goals, and the game scene's start builds the board from the loaded record.
// It owns the block catalogue and the layout grids that tell which cells exist; the layers
// below read them as their LevelLayout.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/constants.h"
#include "board/level.h"
#include "board/level_layout.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio {

class LevelManager : public platform::SingletonBehaviour<LevelManager>, public LevelLayout {
  public:
    using platform::SingletonBehaviour<LevelManager>::Instance;

    // Frame templates by name, set with the scene.
    std::string bottomLeft, bottomRight, topLeft, topRight;
    std::string concaveBottomLeft, concaveBottomRight, concaveTopLeft, concaveTopRight;
    std::string sideHorizontal, sideVertical;
    std::string center;  // background tile of one cell

    LevelManager();

    // Reads "Levels/Level" + the chosen level; false when the file is missing or broken, and
    // the record held before stays.
    bool LoadLevel();
    // The same for level text from elsewhere (a designer's file); false, with a one-line
    // reason in *fault, when it is not a level.
    bool LoadLevelFromText(std::string_view text, std::string_view fileName,
                           std::string* fault = nullptr);
    const std::optional<Level>& LoadedLevel() const { return loadedLevel; }

    // The goals of the loaded level, in type-code order.
    void GetRequirements(std::vector<int>& types, std::vector<int>& amounts) const;
    // Builds the board of the loaded level onto the tap driver's empty grid.
    void ReadLevelInfo(int& moves);
    // Background tiles and frame pieces around the cells that exist.
    void CreateBoard();
    // Puts one chosen start booster (0 rocket, 1 bomb, 2 colour clearer) on a random cube.
    void PlaceStartBooster(int startBoosterIndex);
    // Whether the cell exists at all (inside the board and not a hole).
    bool IsPositionAvailable(int row, int column) const override;

    const std::vector<int>& NewBlockTypesList() const { return newBlockTypesList; }
    const std::vector<int>& ColorChangingList() const override { return colorChangingList; }
    const std::map<int, std::string>& BlockTypeNames() const override { return blockTypeNames; }
    const std::vector<int>& TypeCodesForReaminingMoves() const {
        return typeCodesForReaminingMoves;
    }
    int LevelTypeAt(int row, int column) const { return levelTypeList[row][column]; }

    void Start() override;

  private:
    template <class T>
    using Grid = std::array<std::array<T, Constants::Columns>, Constants::Rows>;
    bool IsMissing(int row, int column) const;
    void Place(const std::string& piece, float x, float y) const;

    Grid<int> levelTypeList{};
    Grid<bool> levelBubbleList{};
    Grid<bool> levelCageList{};
    std::vector<int> newBlockTypesList;
    std::vector<int> colorChangingList;
    std::map<int, std::string> blockTypeNames;
    std::vector<int> typeCodesForReaminingMoves;
    std::optional<Level> loadedLevel;
};

}  // namespace bonbrio
