// The level of every obstacle drawn offscreen, for a person to look at: at its start, after a
// round of hits (toppings off, candy unwrapped, wings shown, a box opened), and while pieces
// burst. Written as PNG files into the build tree's screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <fstream>
#include <sstream>
#include <string>

#include "obstacles/obstacle_rules.h"
#include "obstacles/windmill.h"
#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

std::string EveryObstacleLevel() {
    std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level6.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Shoot(GameFixture& game, const std::string& name) {
    ExpectRealPicture(ShootGame(game, name), name);
}

TEST(ObstacleScreenshot, EveryObstacleAtTheStartAfterHitsAndBursting) {
    GameOptions options;
    options.level = 6;
    GameFixture game(EveryObstacleLevel(), options);
    game.RunFor(1.0);
    Shoot(game, "obstacles-start");

    ShapesArray& grid = game.grid();
    for (int column = 0; column < 7; ++column)
        ObstacleRules(grid).DestroyShape(6, column, 0, 0, false);  // every macaron loses a topping
    ObstacleRules(grid).DestroyShape(4, 6, 0, 0, false);           // a wrapped candy unwraps
    ObstacleRules(grid).DestroyShape(7, 2, 0, 0, false);           // a surprise box opens
    ObstacleRules(grid).DestroyShape(2, 1, 0, 0, false);           // a bubble pops with its cube
    ObstacleRules(grid).DestroyShape(2, 3, 0, 0, false);           // a cage breaks
    if (auto* windmill = dynamic_cast<Windmill*>(grid.GetShape(3, 2))) {
        windmill->HitWindmill(ShapeType::Blue, 0, 0);
        windmill->HitWindmill(ShapeType::Red, 0, 0);
    }
    game.RunFor(2.0);
    Shoot(game, "obstacles-after-hits");

    for (int column = 0; column < 6; ++column)
        ObstacleRules(grid).DestroyShape(4, column, 0, 0, false);  // the bomb blocks burst
    ObstacleRules(grid).DestroyShape(3, 5, 0, 0, false);           // cotton candy
    ObstacleRules(grid).DestroyShape(3, 6, 0, 0, false);           // praline
    ObstacleRules(grid).DestroyShape(3, 7, 0, 0, false);           // cracker
    ObstacleRules(grid).DestroyShape(4, 7, 0, 0, false);  // the other wrapped candy: unwrapped,
    ObstacleRules(grid).DestroyShape(4, 7, 0, 0, false);  // then broken
    game.RunFor(0.2);
    Shoot(game, "obstacles-bursting");
}

}  // namespace
}  // namespace bonbrio::testing
#endif
