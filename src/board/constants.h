#pragma once
// Game-wide numbers shared by more than one subsystem: board size, level count, unlock levels,
// animation durations (seconds), board geometry (world units) and star thresholds. Fixed at
// start-up; nothing here is stored.

#include <array>
#include <map>

#include "board/types.h"
#include "platform/core/math.h"

namespace bonbrio {

struct Constants {
    static constexpr int NumberOfLevels = 160;
    static constexpr int Rows = 9;     // row 0 is the bottom row
    static constexpr int Columns = 9;  // column 0 is the left column

    static constexpr int StartBoosterUnlockLevel = 7;
    // Indexed by AbilityType.
    static constexpr std::array<int, 5> AbilityUnlockLevels{11, 14, 21, 25, 30};

    static constexpr float RequirementAnimationMinDuration = 0.6f;
    static constexpr float RequirementAnimationMaxDuration = 1.0f;
    static constexpr float RocketBoosterAnimationDuration = 1.9f;
    static constexpr float BombAnimationDuration = 1.3f;
    static constexpr float DestroyATypeAnimation1Duration = 1.05f;
    static constexpr float DestroyATypeAnimation2Duration = 0.5f;
    static constexpr float BigBoosterAnimationDuration = 1.5f;
    static constexpr float DodecahedronAnimationDuration = 2.24f;
    static constexpr float RemainingMovesAnimationDuration = 0.42f;
    static constexpr float ChangePositionDropAnimationDuration = 0.4f;
    static constexpr float ChangePositionShuffleAnimationDuration = 0.3f;
    static constexpr float ChangePositionCreateBoosterAnimationDuration = 0.5f;
    static constexpr float AbilityGumAnimationDuration = 1.6f;
    static constexpr float AbilityBearAnimationDuration = 2.5f;
    static constexpr float AbilityCaneAnimationDuration = 2.5f;
    static constexpr float AbilityLollipopAnimationDuration = 2.7f;
    static constexpr float AbilityToppingAnimationDuration = 3.75f;
    static constexpr float SpriteChangeAnimationDuration = 0.4f;
    static constexpr float ShakeBlockAnimationDuration = 0.4f;
    static constexpr float BlockDestroyDuration = 0.3f;
    static constexpr float BlockDieAnimDuration = 1.3f;
    static constexpr float LevelCompleteAnimationDuration = 3.0f;
    // World y at which a refill piece waits before it falls.
    static constexpr float NewShapeYPosition = 3.5f;
    // World units from one cell's centre to its neighbour's: the size a piece is drawn at.
    static constexpr float CellSize = 0.5f;
    // Thickness of the board frame's sides, centred on the outer cells' edges.
    static constexpr float FrameWidth = 0.09f;

    // Level (1-160) -> scores of the first (x), second (y) and third (z) star.
    static const std::map<int, platform::Vec3>& LevelStarValues();

    // Stars (0-3) that `score` earns on `level`; reaching a threshold exactly earns its star. A
    // level without thresholds earns none.
    static int GetStarCount(int level, int score);

    // World position of a cell on the active level's board: the cell's place on the unshifted
    // board (z = 5 - row, so upper rows lie nearer the viewer) plus the level's board offset.
    static platform::Vec3 GetBoardPosition(int row, int column);
    // The same for an explicit level. A level without an offset entry (none chosen yet, or a
    // designer's level beyond the table) gets the default offset rather than failing.
    static platform::Vec3 GetBoardPositionOnLevel(int row, int column, int level);

    // Coins for three uses of an ability in the ability shop.
    static int GetMinitransactionAbilityPrice(AbilityType at);

    // The active level lives with the progress controller, a layer above the board; it
    // installs itself here, for its own world (with no world current, for the thread).
    // Without a source the active level reads 0.
    using ActiveLevelSource = int (*)();
    static void SetActiveLevelSource(ActiveLevelSource source);
    static int ActiveLevel();
};

}  // namespace bonbrio
