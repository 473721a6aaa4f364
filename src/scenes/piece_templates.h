#pragma once
// The templates the game scene makes its objects from: board pieces by catalogue name (cubes,
// toys, bubble and cage; the obstacles have theirs in obstacle_templates.h, the boosters and
// their effects in booster_effects.h), the board's background tile and frame pieces, and the
// effects of blasts and goals.

#include <string>

namespace platform {
class GameObject;
class Resources;
}  // namespace platform

namespace bonbrio::scenes {

// Template names of the frame, the effects and the flying goal icons.
namespace templates {
inline const std::string kCellBackground = "CellBackground";
inline const std::string kFrameBottomLeft = "FrameBottomLeft";
inline const std::string kFrameBottomRight = "FrameBottomRight";
inline const std::string kFrameTopLeft = "FrameTopLeft";
inline const std::string kFrameTopRight = "FrameTopRight";
inline const std::string kFrameConcaveBottomLeft = "FrameConcaveBottomLeft";
inline const std::string kFrameConcaveBottomRight = "FrameConcaveBottomRight";
inline const std::string kFrameConcaveTopLeft = "FrameConcaveTopLeft";
inline const std::string kFrameConcaveTopRight = "FrameConcaveTopRight";
inline const std::string kFrameSideHorizontal = "FrameSideHorizontal";
inline const std::string kFrameSideVertical = "FrameSideVertical";
inline const std::string kRocketSweep = "RocketSweep";
inline const std::string kRocketSweepBig = "RocketSweepBig";
inline const std::string kDestroyATypeStart = "DestroyATypeStart";
inline const std::string kDestroyArrowPrefix = "DestroyArrow#";  // + colour index
inline const std::string kDodecahedron = "Dodecahedron";
inline const std::string kElectricShort = "ElectricShort";
inline const std::string kRemainingMove = "RemainingMoveMarker";
inline const std::string kUIBlock = "UIBlock";
inline const std::string kCollectedToGoal = "CollectedToGoal";
}  // namespace templates

void RegisterPieceTemplates(platform::Resources& resources);
// The UI templates (flying goal icons, their landing glow, the remaining-move marker) are made
// on a canvas.
void RegisterEffectTemplates(platform::Resources& resources);
void RegisterBoardTemplates(platform::Resources& resources);

// The death picture every piece and obstacle carries: hidden on the piece, shown and set free
// when it breaks, it swells and fades once.
platform::GameObject* DieAnim(platform::GameObject* piece, const std::string& picture,
                              float size = 0.8f);

}  // namespace bonbrio::scenes
