// The game scene drawn offscreen, for a person to look at: a level at its start and in the
// middle of a blast, written as PNG files into the build tree's screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <fstream>
#include <sstream>
#include <string>

#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

BoardLayout Showcase() {
    BoardLayout s;
    s.rows = {"# 3 3 1 1 2 2 0 #",   "3 0 0 1 2 2 4 4 0",  "1 0 5 5 5 2 4 40 1",
              "1 2 5 # 5 3 3 3 2",   "2 2 6 # 38 3 0 1 2", "4 29 0 1 1 30 0 5 5",
              "4 4b 0 2c 1 5 5 5 3", "0 3 3 2 4 4 1 5 3",  "# 1 1 2 4 33 1 0 #"};
    s.goals = {{2, 12}, {40, 1}, {38, 1}};
    s.refill = {0, 1, 2, 3, 4, 5};
    return s;
}

void Shoot(GameFixture& game, const std::string& name) {
    ExpectRealPicture(ShootGame(game, name), name);
}

TEST(GameSceneScreenshot, LevelStartAndMidBlast) {
    GameFixture game(Showcase());
    game.RunFor(1.0);
    Shoot(game, "game-scene-start");
    game.TapCell(7, 1);  // a group of red cubes
    game.RunFor(0.35);
    Shoot(game, "game-scene-blast");
}

TEST(GameSceneScreenshot, ShippedLevelsAtTheirStart) {
    for (int n = 1; n <= 5; ++n) {
        std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level" + std::to_string(n) +
                         ".json");
        std::stringstream text;
        text << in.rdbuf();
        GameOptions options;
        options.level = n;
        GameFixture game(text.str(), options);
        game.RunFor(1.0);
        Shoot(game, "level-" + std::to_string(n));
    }
}

}  // namespace
}  // namespace bonbrio::testing
#endif
