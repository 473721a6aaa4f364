#pragma once
// The game scene "GameScene": the camera and the board's backdrop, the play loop's controllers,
// and the canvas with the moves counter, goals, score bar, character, points pop-up, the
// level-complete animation, the abilities and the screens that close a level.

namespace platform {
class World;
}

namespace bonbrio::scenes {

inline constexpr const char* kGameSceneName = "GameScene";

// Half the visible height in world units: the board and its frame fill the width of a
// portrait screen with a little room on either side.
inline constexpr float kBoardCameraSize = 4.8f;

void BuildGameScene(platform::World& world);

}  // namespace bonbrio::scenes
