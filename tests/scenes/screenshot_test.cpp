// The game scene drawn offscreen, for a person to look at: a level at its start and in the
// middle of a blast, written as PNG files into the build tree's screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/services.h"
#include "services/desktop_store.h"
#include "services/store_products.h"
#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

// All cells are written out, nine rows of nine, so the picture starts from the same board on each
// run.
BoardLayout Showcase() {
    BoardLayout s;
    s.rows = {"# 3 3 1 1 2 2 0 #",   "3 0 0 1 2 2 4 4 0",  "1 0 5 5 5 2 4 40 1",
              "1 2 5 # 5 3 3 3 2",   "2 2 6 # 38 3 0 1 2", "4 29 0 1 1 30 0 5 5",
              "4 4b 0 2c 1 5 5 5 3", "0 3 3 2 4 4 1 5 3",  "# 1 1 2 4 33 1 0 #"};
    // Each goal is a cell code and an amount. Codes 40 and 38 stand on the board once each, which
    // is just what their goals ask for.
    s.goals = {{2, 12}, {40, 1}, {38, 1}};
    s.refill = {0, 1, 2, 3, 4, 5};
    return s;
}

// The name goes to the picture and to the check on it, so a failure says which shot it was.
void Shoot(GameFixture& game, const std::string& name) {
    ExpectRealPicture(ShootGame(game, name), name);
}

TEST(GameSceneScreenshot, LevelStartAndMidBlast) {
    GameFixture game(Showcase());
    game.RunFor(2.5);  // the intro card has gone by
    Shoot(game, "game-scene-start");
    game.TapCell(7, 1);  // a group of red cubes
    // The wait decides what the picture shows: 0.35 seconds after the tap the blast is meant to be
    // still under way.
    game.RunFor(0.35);
    Shoot(game, "game-scene-blast");
}

TEST(GameSceneScreenshot, ShippedLevelsAtTheirStart) {
    for (int n = 1; n <= 5; ++n) {
        std::ifstream in(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level" + std::to_string(n) +
                         ".json");
        std::stringstream text;
        text << in.rdbuf();
        // The number n picks both the file and options.level, so the pass with n = 3 reads
        // Level3.json and runs it as level 3.
        GameOptions options;
        options.level = n;
        GameFixture game(text.str(), options);
        game.RunFor(2.5);
        Shoot(game, "level-" + std::to_string(n));
    }
}

// A red pair that meets the level's one goal, and a yellow pair to spend a move on.
BoardLayout OneGoalPair(int moves, int goal) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    // This cell touches the red one at (0, 1); a different code here keeps it out of the pair.
    SetCell(layout, 1, 1, "3");
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    // With moves 1 and goal 99 the level is lost on the first tap; with 3 and 2 the red pair alone
    // meets the goal.
    layout.goals = {{2, goal}};
    layout.moves = moves;
    return layout;
}

TEST(GameSceneScreenshot, TheIntroCardPassesOverTheBoard) {
    GameFixture game(Showcase());
    game.RunFor(0.3);
    Shoot(game, "intro-card-arriving");
    // The waits add up, so the second picture is taken one second into the level.
    game.RunFor(0.7);
    Shoot(game, "intro-card");
}

TEST(GameSceneScreenshot, MenusAndTheStore) {
    GameOptions options;
    options.desktopServices = true;
    // Stored values are put in before the game starts, so the menu opens with the music already
    // off.
    options.storedInts = {{"music_on", 0}, {"coin_count", 1234}};
    GameFixture game(Showcase(), options);
    game.RunFor(3);
    ASSERT_TRUE(game.Press("ButtonSettings"));
    game.RunFor(0.5);
    Shoot(game, "settings-menu-music-off");
    ASSERT_TRUE(game.Press("ButtonSettingsExit"));
    game.RunFor(1.2);
    Shoot(game, "quit-screen");
    ASSERT_TRUE(game.Press("ButtonQuitScreenPlayOn"));
    game.RunFor(1.2);
    game.screens().IAPScreenOpen();
    game.RunFor(0.5);
    Shoot(game, "store");
    ASSERT_TRUE(game.Press("ButtonPurchaseSweetBundle"));
    // Counted from the purchase press, the shots fall at 0.2 seconds, then 0.5 and 2.0 seconds
    // after the buy press, one for each stage of the order.
    game.RunFor(0.2);
    Shoot(game, "store-confirm");
    ASSERT_TRUE(game.Press("ButtonStoreBuy"));
    game.RunFor(0.5);
    Shoot(game, "store-processing");
    game.RunFor(1.5);
    Shoot(game, "store-done");
}

TEST(GameSceneScreenshot, ALossAndAWin) {
    {
        GameOptions options;
        options.storedInts = {{"coin_count", 30}};
        GameFixture game(OneGoalPair(1, 99), options);
        game.RunFor(3);
        // The yellow pair uses up the only move and adds nothing to the red goal.
        game.TapCell(8, 7);
        game.RunFor(2.2);
        Shoot(game, "loss-pose");
        game.RunFor(1.0);
        Shoot(game, "out-of-moves-offer");
    }
    {
        GameFixture game(OneGoalPair(3, 2));
        game.RunFor(3);
        game.TapCell(0, 0);
        game.RunFor(0.4);
        Shoot(game, "score-number");
        // The time until the first screen opens is not fixed here, so the run goes on until there
        // is one, for at most 30 seconds.
        game.run().RunUntil([&] { return !game.Screens().empty(); }, 30);
        game.RunFor(2.5);
        Shoot(game, "success-one-goal");
    }
}

}  // namespace
}  // namespace bonbrio::testing
#endif
