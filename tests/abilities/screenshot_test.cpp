// The abilities drawn offscreen, for a person to look at: the row of boxes in every state, a
// selected ability with its hint over the dimmed board, each effect on its way, the colour
// picker, the unlock pop-up and the shop. Written as PNG files into the build tree's
// screenshots folder.

#include <gtest/gtest.h>

#if BONBRIO_HAS_SDL

#include <string>

#include "ability_fixture.h"
#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

void Shoot(GameFixture& game, const std::string& name) {
    ExpectRealPicture(ShootGame(game, name), name);
}

BoardLayout Showcase() {
    BoardLayout s;
    s.rows = {"# 3 3 1 1 2 2 0 #",   "3 0 0 1 2 2 4 4 0",  "1 0 5 5 5 2 4 40 1",
              "1 2 5 # 5 3 3 3 2",   "2 2 6 # 38 3 0 1 2", "4 29 0 1 1 30 0 5 5",
              "4 4b 0 2c 1 5 5 5 3", "0 3 3 2 4 4 1 5 3",  "# 1 1 2 4 33 1 0 #"};
    s.goals = {{2, 12}, {40, 1}, {38, 1}};
    return s;
}

TEST(AbilityScreenshot, BoxesLockedUnlockedCountedAndPlus) {
    AbilityGame game(Showcase(), {3, 0, 12, -1, -1});
    game.RunFor(1.0);
    EXPECT_EQ(game.Box(0), "3");
    EXPECT_EQ(game.Box(1), "+");
    EXPECT_EQ(game.Box(3), "locked");
    Shoot(game, "abilities-row");
}

TEST(AbilityScreenshot, SelectedAbilityWithItsHint) {
    for (int k = 0; k < AbilityController::kAbilityCount; ++k) {
        AbilityGame game(Showcase(), {2, 2, 2, 2, 2});
        game.RunFor(1.0);
        game.PressBox(k);
        game.RunFor(0.5);
        ASSERT_EQ(game.Selected(), k);
        Shoot(game, "abilities-hint-" + std::to_string(k));
    }
}

TEST(AbilityScreenshot, EachEffectOnTheBoard) {
    // The moment of each effect worth a look: the gum bursting, the bear eating, the cane
    // sweeping, the lollipop's burst, the dye dripping.
    const double moments[] = {1.3, 1.5, 1.5, 1.9, 2.2};
    for (int k = 0; k < AbilityController::kAbilityCount; ++k) {
        AbilityGame game(Showcase(), {2, 2, 2, 2, 2});
        game.RunFor(1.0);
        game.PressBox(k);
        game.RunFor(0.2);
        const double start = game.PressCell(3, 2);
        if (k == 4) {
            game.RunFor(0.8);
            ASSERT_TRUE(game.PickColor(3));
        }
        game.run().RunUntil([&] { return game.Time() - start >= moments[k] + (k == 4 ? 1 : 0); },
                            10);
        Shoot(game, "abilities-effect-" + std::to_string(k));
    }
}

TEST(AbilityScreenshot, ColourPicker) {
    AbilityGame game(Showcase(), {0, 0, 0, 0, 2});
    game.RunFor(1.0);
    game.PressBox(4);
    game.RunFor(0.2);
    game.TapCell(3, 2);
    game.RunFor(1.0);
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"AbilityColorSelectScreen"});
    Shoot(game, "abilities-colour-picker");
}

TEST(AbilityScreenshot, UnlockPopup) {
    AbilityGame game(Showcase(), {2, 2, -1, -1, -1});
    game.RunFor(1.0);
    game.PressBox(3);
    game.RunFor(0.5);
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"UnlockAbilityInfoScreen"});
    Shoot(game, "abilities-unlock-popup");
}

TEST(AbilityScreenshot, ShopOfEachAbility) {
    for (int k = 0; k < AbilityController::kAbilityCount; ++k) {
        GameOptions options;
        options.services = true;
        options.storedInts[UserSettings::kCoinCountKey] = 140;
        options.storedInts[UserSettings::kAbilityWatchedRVCountKey] = 1;
        AbilityGame game(Showcase(), {0, 0, 0, 0, 0}, options);
        game.RunFor(1.0);
        game.PressBox(k);
        game.RunFor(0.5);
        EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"MiniTransactionsScreen"});
        Shoot(game, "abilities-shop-" + std::to_string(k));
    }
}

}  // namespace
}  // namespace bonbrio::testing
#endif
