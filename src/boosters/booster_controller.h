#pragma once
// Makes boosters and fires them: rockets clear their row or column, a bomb the 3 x 3 square
// around it, a colour clearer every cube of its colour; touching boosters fire one combined
// effect. Firing never removes pieces itself: every hit goes through DestroyShape of the
// obstacle rules, with the delays that spread the animation over time. Each firing returns the
// cells it acted on, which the caller scores and refills, and sets the drop delay of the tap
// driver.

#include <string>
#include <vector>

#include "board/shapes_array.h"
#include "board/types.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"

namespace bonbrio {

class Booster;

class BoosterController : public platform::SingletonBehaviour<BoosterController> {
  public:
    // Effect templates by name, set by the scene; an empty or unknown name shows nothing.
    std::string horizontalBoosterTemplate;      // rocket sweep (turned 90 degrees for columns)
    std::string horizontalBigBoosterTemplate;   // enlarged sweep of combinations
    std::string destroyATypeStartAnimTemplate;  // colour clearer start; one animation per colour
    std::vector<std::string> destroyATypeArrowTemplates;  // six arrows, by colour
    std::string dodecahedronAnimTemplate;
    std::string electricShortAnimTemplate;  // spark, on the canvas
    std::string bigBombAnimTemplate;        // blast of two or more bombs

    // A new booster at the cell (z -6), not yet on the grid: the caller empties the cell and
    // enters it with SetShape. st picks the colour clearer's colour and is ignored otherwise.
    IShape* CreateBooster(ShapeType st, BoosterType bt, int row, int column);

    CellList UseBooster(BoosterType bType, int row, int column);
    CellList UseHorizontalRocket(int row, int column, bool anim, float initialDelay);
    CellList UseVerticalRocket(int row, int column, bool anim, float initialDelay);
    CellList RocketInsideMethod(int r, int c, float destroyDelay);
    CellList UseBomb(int row, int column);
    CellList UseDestroyAType(int row, int column);

    // The combination of a booster group tapped at (row, column); boosterAnimTime is the
    // effect's own length when it has one, else 0.
    CellList UseMultiBooster(const CellList& group, BoosterType bType, int row, int column,
                             float& boosterAnimTime);
    CellList UseDodecahedron(int row, int column);
    CellList UseMultiBombOrRocket(int row, int column, bool isBomb);
    CellList UseBigBomb(int row, int column);
    CellList UseTripleRocket(int row, int column);
    CellList UseHorizontalVerticalRocket(int row, int column);
    void DistributeBoosters(int row, int col, platform::Vec3 screenMain);

    // Hint pictures of a colour group, and the glow of a booster group.
    void ChangeSprites(const CellList& matchList);
    void ChangeBoosterSprites(const CellList& matchList);

  private:
    // The square of `radius` cells around a bomb, visited row by row from the bottom left: the
    // bomb's own cell bursts with the blast, boosters inside go off (a caged one only loses its
    // cage, after `cagedBoosterDelay`), every other piece bursts after `pieceDelay`.
    CellList BlastSquare(int row, int column, int radius, float pieceDelay,
                         float cagedBoosterDelay);

    CellList Rocket(int row, int column, bool anim, float initialDelay, bool vertical);
    // An effect copy at the cell's board position at depth z, destroyed after `life` seconds.
    platform::GameObject* Effect(const std::string& name, int row, int column, float z,
                                 float rotation, float life);
    platform::Routine _SettleSurvivor(platform::GameObject* piece, float burst);
    platform::Routine _ExplodeMultiBoosters(
        std::vector<platform::Ref<platform::GameObject>> created, bool isBomb);
};

}  // namespace bonbrio
