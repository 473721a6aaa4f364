/*
 * Checks saved progress and the two long-lived controllers against the raw key store. The fixture
 * makes its world current, puts both controllers on one object and runs a frame. From there the
 * tests work in both directions: they call the settings and read the raw keys through Prefs(), or
 * plant raw values and see what the settings make of them. Keys and defaults are written out as
 * literals, so changing one in the game code fails here even if that code still agrees with
 * itself. Instance() answers for the current world, so a test that makes another world current
 * must switch back before relying on it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/constants.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"

namespace bonbrio {
namespace {

using platform::Prefs;

// The test framework builds a new fixture for each test, so each starts with its own world. The
// two pointers only borrow: the components belong to the world's object and go with it.
class ProgressTest : public ::testing::Test {
  protected:
    ProgressTest() {
        world.MakeCurrent();
        platform::GameObject* o = world.CreateObject("Controllers");
        settings = o->AddComponent<UserSettings>();
        game = o->AddComponent<GameController>();
        world.Step(1.0f / 60);
    }

    platform::World world;
    UserSettings* settings = nullptr;
    GameController* game = nullptr;
};

TEST_F(ProgressTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    UserSettings& s = *settings;
    EXPECT_EQ(s.GetActiveLevel(), 1);
    EXPECT_EQ(s.GetCoinCount(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.GetStartBoosterCount(i), 3) << i;
    // -1 is a locked ability, which is not the same as 0, an unlocked one with none left.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.GetAbilityCount(i), -1) << i;
    // -1 stars means the level was never won; 0 is kept for a win without stars. A high score
    // needs no such mark and starts at 0.
    for (int level : {1, 7, 160}) {
        EXPECT_EQ(s.GetNumberOfStars(level), -1) << level;
        EXPECT_EQ(s.GetLevelHighscore(level), 0) << level;
    }
    EXPECT_EQ(s.GetNumberOfChestStars(), 0);
    EXPECT_EQ(s.GetCurrentChestRewardAmount(), 0);
    EXPECT_TRUE(s.IsMusicOn());
    EXPECT_TRUE(s.IsSFXOn());
    EXPECT_TRUE(s.IsNotificationOn());
    EXPECT_TRUE(s.IsShowRatePanel());
    EXPECT_FALSE(s.IsTutorialSeen(1));
    EXPECT_FALSE(s.IsMainmenuTutorialSeen("chest"));
    EXPECT_EQ(s.GetKeepPlayingWatchedRVCount(), 0);
    EXPECT_EQ(s.GetAbilityWatchedRVCount(), 0);
    EXPECT_EQ(s.GetSpinx2WatchedRVCount(), 0);
    EXPECT_EQ(s.GetChestx2WatchedRVCount(), 0);
    EXPECT_EQ(s.GetFacebookName(), "");
    EXPECT_EQ(s.GetFacebookID(), "");

    // The getters cannot tell a missing key from one that holds the default, so HasKey is asked
    // directly: none of the reads above may have stored what it returned.
    for (const char* key :
         {"active_level", "coin_count", "music_on", "sfx_on", "notification_on", "show_rate_panel",
          "start_booster_0", "ability_0", "start_count_1", "highscore_level_1", "chest_star_count",
          "current_chest_reward_amount", "tutorial_seen_1", "tutorial_seen_chest", "facebook_name",
          "facebook_id"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

// Each operation writes exactly the key other parts (and older saves) know.
TEST_F(ProgressTest, OperationsUseTheStoredKeys) {
    UserSettings& s = *settings;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    struct IntCase {
        const char* key;
        void (*write)(UserSettings&);
        int value;
    };
    // The rows share one store and build on each other, so their order counts. The chest ends at
    // 23 because the two stars won on level 12 a few rows earlier already went into it: 2 + 21.
    // Other values start from the defaults: 5 + 10 = 15 coins, 3 + 1 = 4 boosters, and a locked
    // ability goes from -1 to 1.
    const IntCase ints[] = {
        {"coin_count", [](UserSettings& u) { u.AddCoins(10); }, 15},
        {"start_booster_2", [](UserSettings& u) { u.SetStartBoosterCount(2, 7); }, 7},
        {"start_booster_1", [](UserSettings& u) { u.IncreaseStartBoosterCount(1); }, 4},
        {"ability_4", [](UserSettings& u) { u.SetAbilityCount(4, 2); }, 2},
        {"ability_3", [](UserSettings& u) { u.IncreaseAbilityCount(3); }, 1},
        {"start_count_12", [](UserSettings& u) { u.SetNumberOfStars(12, 2); }, 2},
        {"highscore_level_12", [](UserSettings& u) { u.SetLevelHighscore(12, 4100); }, 4100},
        {"chest_star_count", [](UserSettings& u) { u.AddToNumberOfChestStars(21); }, 23},
        {"current_chest_reward_amount", [](UserSettings& u) { u.SetCurrentChestRewardAmount(40); },
         40},
        {"keep_playing_watched_rv_count",
         [](UserSettings& u) { u.SetKeepPlayingWatchedRVCount(1); }, 1},
        {"ability_watched_rv_count", [](UserSettings& u) { u.SetAbilityWatchedRVCount(2); }, 2},
        {"spinx2_watched_rv_count", [](UserSettings& u) { u.SetSpinx2WatchedRVCount(3); }, 3},
        {"chestx2_watched_rv_count", [](UserSettings& u) { u.SetChestx2WatchedRVCount(4); }, 4},
        {"active_level", [](UserSettings& u) { u.IncreaseActiveLevel(1); }, 2},
    };
    for (const auto& c : ints) {
        c.write(s);
        // No row expects -999, so a key that was not written fails instead of passing by its
        // fallback.
        EXPECT_EQ(Prefs().GetInt(c.key, -999), c.value) << c.key;
    }

    s.SetMusicOnOff(false);
    s.SetSFXOnOff(false);
    s.SetNotificationOnOff(false);
    s.DontShowRatePanelAgain();
    s.SetTutorialSeen(14);
    s.SetMainmenuTutorialSeen("wheel");
    // The fallback is the opposite of what should be stored, so a missing key reads as true and
    // fails. The two tutorial checks below use false for the same reason.
    for (const char* key : {"music_on", "sfx_on", "notification_on", "show_rate_panel"})
        EXPECT_FALSE(Prefs().GetBool(key, true)) << key;
    EXPECT_TRUE(Prefs().GetBool("tutorial_seen_14", false));
    EXPECT_TRUE(Prefs().GetBool("tutorial_seen_wheel", false));
    // Marking one tutorial as seen must leave the others unseen, by number and by name alike.
    EXPECT_FALSE(s.IsTutorialSeen(1));
    EXPECT_FALSE(s.IsMainmenuTutorialSeen("booster"));

    s.SetFacebookInfo("Ada", "10042");
    EXPECT_EQ(Prefs().GetString("facebook_name"), "Ada");
    EXPECT_EQ(Prefs().GetString("facebook_id"), "10042");
}

// The values go into the store behind the settings' back, so a getter that kept its own copy would
// return the old ones.
TEST_F(ProgressTest, NothingIsCachedBetweenCalls) {
    Prefs().SetInt("coin_count", 321);
    Prefs().SetInt("start_count_9", 3);
    EXPECT_EQ(settings->GetCoinCount(), 321);
    EXPECT_EQ(settings->GetNumberOfStars(9), 3);
}

TEST_F(ProgressTest, ReplaysAddOnlyTheImprovementToTheChest) {
    struct Win {
        int stars;
        int storedAfter;
        int chestAfter;
    };
    // The rows run in order on one level. The first win counts from 0 although -1 was stored, so
    // it adds 2 and not 3; going from 2 to 3 stars adds 1. A worse or equal result changes neither
    // the level nor the chest.
    const Win wins[] = {
        {2, 2, 2},  // first win
        {3, 3, 3},  // improvement by one
        {1, 3, 3},  // worse: nothing
        {3, 3, 3},  // equal: nothing
    };
    for (const auto& w : wins) {
        settings->SetNumberOfStars(5, w.stars);
        EXPECT_EQ(settings->GetNumberOfStars(5), w.storedAfter) << w.stars;
        EXPECT_EQ(settings->GetNumberOfChestStars(), w.chestAfter) << w.stars;
    }
}

TEST_F(ProgressTest, AFirstWinWithNoStarsIsStillAWin) {
    // Storing 0 replaces the -1 of a level never won, and the later 2 stars then count in full, as
    // 2 - 0.
    settings->SetNumberOfStars(8, 0);
    EXPECT_EQ(settings->GetNumberOfStars(8), 0);
    EXPECT_EQ(settings->GetNumberOfChestStars(), 0);
    settings->SetNumberOfStars(8, 2);
    EXPECT_EQ(settings->GetNumberOfChestStars(), 2);
}

TEST_F(ProgressTest, ChestStarsMayPassTwentyAndDropByTwenty) {
    settings->AddToNumberOfChestStars(23);
    // Takes 20 off and keeps the rest: 23 leaves 3, not 0.
    settings->Remove20FromNumberOfChestStars();
    EXPECT_EQ(settings->GetNumberOfChestStars(), 3);
}

TEST_F(ProgressTest, OnlyAWinOnTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int stored, won;
        int storedAfter;
        bool avatarMoves;
    };
    // The avatar is told to move exactly when the stored level moves. Level 160 is the last, so
    // winning it changes neither.
    const Case cases[] = {
        {12, 12, 13, true},    {12, 11, 12, false},     // an older level
        {12, 13, 12, false},                            // not unlocked (editor play)
        {159, 159, 160, true}, {160, 160, 160, false},  // the last level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " won " << c.won);
        Prefs().SetInt("active_level", c.stored);
        // The controller is shared by the rows, so a flag raised by the row before has to be
        // lowered first.
        game->SetChangeAvatarPosition(false);
        settings->IncreaseActiveLevel(c.won);
        EXPECT_EQ(settings->GetActiveLevel(), c.storedAfter);
        EXPECT_EQ(game->ChangeAvatarPosition(), c.avatarMoves);
    }
}

TEST_F(ProgressTest, HighscoreOnlyImproves) {
    // A level without a score reads as 0, so a score of 0 only equals it.
    settings->SetLevelHighscore(3, 0);
    EXPECT_FALSE(Prefs().HasKey("highscore_level_3")) << "an equal score writes nothing";
    settings->SetLevelHighscore(3, 5000);
    // One below and then one above the best score, to pin down the comparison on both sides.
    settings->SetLevelHighscore(3, 4999);
    EXPECT_EQ(settings->GetLevelHighscore(3), 5000);
    settings->SetLevelHighscore(3, 5001);
    EXPECT_EQ(settings->GetLevelHighscore(3), 5001);
}

TEST_F(ProgressTest, RemoveCoinsAtTheBoundary) {
    struct Case {
        int balance, amount;
        bool ok;
        int after;
    };
    // A refused payment leaves the balance as it was, with no partial deduction. Spending the
    // whole balance is allowed, as 25 - 25 = 0, and so is spending nothing from an empty one.
    const Case cases[] = {
        {24, 25, false, 24}, {25, 25, true, 0}, {26, 25, true, 1},
        {0, 0, true, 0},     {0, 1, false, 0},
    };
    for (const auto& c : cases) {
        Prefs().SetInt("coin_count", c.balance);
        EXPECT_EQ(settings->RemoveCoins(c.amount), c.ok) << c.balance << " - " << c.amount;
        EXPECT_EQ(settings->GetCoinCount(), c.after) << c.balance << " - " << c.amount;
    }
}

TEST_F(ProgressTest, CoinBalanceSaturatesInsteadOfWrapping) {
    // 2147483000 + 1000 is 353 more than an int can hold, so the balance must stop at the largest
    // int.
    Prefs().SetInt("coin_count", 2147483000);
    settings->AddCoins(1000);
    EXPECT_EQ(settings->GetCoinCount(), 2147483647);
    // The same at the other end: -2147483640 - 20 falls 12 below the smallest int.
    Prefs().SetInt("chest_star_count", -2147483640);
    settings->Remove20FromNumberOfChestStars();
    // Written as a subtraction because 2147483648 does not fit an int, so putting a minus sign
    // before it would not give an int constant.
    EXPECT_EQ(settings->GetNumberOfChestStars(), -2147483647 - 1);
}

TEST_F(ProgressTest, AGrantUnlocksALockedAbility) {
    struct Case {
        int before, after;
    };
    // A locked ability counts as 0 when one is granted: -1 becomes 1, the same as 0 does, so the
    // grant is not used up by the unlocking.
    for (const auto& c : {Case{-1, 1}, Case{0, 1}, Case{2, 3}}) {
        settings->SetAbilityCount(1, c.before);
        settings->IncreaseAbilityCount(1);
        EXPECT_EQ(settings->GetAbilityCount(1), c.after) << c.before;
    }
}

TEST_F(ProgressTest, HooksReachLiveOwnersOnly) {
    int coinRefreshes = 0;
    platform::GameObject* map = world.CreateObject("MapScreen");
    // The lambda holds a reference to the local counter, which has to outlive the last call of the
    // hook.
    UserSettings::SetCoinBalanceHook(map, [&] { ++coinRefreshes; });

    Prefs().SetInt("coin_count", 10);
    settings->AddCoins(5);
    EXPECT_TRUE(settings->RemoveCoins(15));
    EXPECT_FALSE(settings->RemoveCoins(1));  // refused: no refresh
    // The two successful calls count, 10 + 5 and then 15 - 15. The value planted through Prefs()
    // went past the settings and refreshed nothing.
    EXPECT_EQ(coinRefreshes, 2);

    world.Destroy(map);
    // The frame lets the destruction finish before the next change of the balance.
    world.Step(1.0f / 60);
    settings->AddCoins(5);
    EXPECT_EQ(coinRefreshes, 2) << "the map's screen left with its scene";
    // The coins are saved even with nobody left to tell: 0 + 5.
    EXPECT_EQ(settings->GetCoinCount(), 5);
}

TEST_F(ProgressTest, ControllersSurviveSceneLoadsAndCopiesRemoveThemselves) {
    EXPECT_TRUE(settings->gameObject()->survivesSceneLoad());
    EXPECT_EQ(UserSettings::Instance(), settings);
    EXPECT_EQ(GameController::Instance(), game);

    // Stands in for a scene that brings its own controllers when it is loaded again. The first
    // instances must stay the ones in use, since they hold the state.
    platform::GameObject* copy = world.CreateObject("Controllers (reloaded)");
    copy->AddComponent<UserSettings>();
    copy->AddComponent<GameController>();
    world.Step(1.0f / 60);
    EXPECT_EQ(UserSettings::Instance(), settings);
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(copy->GetComponent<UserSettings>(), nullptr);
    EXPECT_EQ(copy->GetComponent<GameController>(), nullptr);
    EXPECT_NE(world.Find("Controllers (reloaded)"), nullptr) << "only the component goes";
}

TEST_F(ProgressTest, GameControllerStartsAtSixtyFramesWithNothingChosen) {
    EXPECT_EQ(world.time().targetFrameRate, 60);
    // 0 means that no level has been chosen to play. It is separate from the stored active level,
    // which reads as 1 on a fresh install.
    EXPECT_EQ(game->ActiveLevel(), 0);
    EXPECT_FALSE(game->ChangeAvatarPosition());
    EXPECT_FALSE(game->ContinuePressed());
    EXPECT_EQ(game->ContinueLevel(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(game->IsStartBoosterSelected(i));
}

// Each world has its own one-instance controllers: a second game's controller is no copy of the
// first one's, and neither sees the other's choices.
TEST_F(ProgressTest, EachWorldHasItsOwnControllers) {
    // Choices made in the first world, there to show up in the second if any state were shared.
    game->SetActiveLevel(121);
    game->SelectStartBooster(1);
    platform::World other;
    other.time().targetFrameRate = 30;
    other.MakeCurrent();
    platform::GameObject* o = other.CreateObject("Game");
    auto* otherGame = o->AddComponent<GameController>();
    other.Step(1.0f / 60);
    EXPECT_EQ(GameController::Instance(), otherGame);
    EXPECT_EQ(o->GetComponent<GameController>(), otherGame) << "not removed as a copy";
    EXPECT_EQ(other.time().targetFrameRate, 60) << "it started as its world's controller";
    EXPECT_EQ(otherGame->ActiveLevel(), 0);
    EXPECT_FALSE(otherGame->IsStartBoosterSelected(1));
    // Only a GameController was added to this world, and Instance() does not fall back on another
    // world's settings.
    EXPECT_EQ(UserSettings::Instance(), nullptr) << "the first world's settings stay there";
    EXPECT_NEAR(Constants::GetBoardPosition(0, 0).y, Constants::GetBoardPositionOnLevel(0, 0, 0).y,
                1e-6f)
        << "the board follows this world's level, none chosen";
    // Back to the first world while the second is still alive, so its controller can be reached by
    // naming the world. The first one's level 121 must have come through unchanged.
    world.MakeCurrent();
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(GameController::Instance(other), otherGame);
    EXPECT_EQ(game->ActiveLevel(), 121);
    EXPECT_NEAR(Constants::GetBoardPosition(4, 4).x, 0.5f, 1e-5f);
}

TEST_F(ProgressTest, StartBoosterSelection) {
    game->SelectStartBooster(0);
    game->SelectStartBooster(2);
    EXPECT_TRUE(game->IsStartBoosterSelected(0));
    EXPECT_FALSE(game->IsStartBoosterSelected(1));
    EXPECT_TRUE(game->IsStartBoosterSelected(2));
    game->DeselectStartBooster(0);
    EXPECT_FALSE(game->IsStartBoosterSelected(0));
    // Out-of-range indexes are ignored rather than written past the array.
    game->SelectStartBooster(3);
    game->SelectStartBooster(-1);
    // Asking about an index outside the three boosters answers false, so callers need no range
    // check of their own.
    EXPECT_FALSE(game->IsStartBoosterSelected(3));
    EXPECT_FALSE(game->IsStartBoosterSelected(-1));
}

TEST_F(ProgressTest, ContinueOpensTheNextLevelUnlessItWasTheLast) {
    Prefs().SetInt("active_level", 40);
    // The next level follows from the one being played, 7 + 1 = 8, and not from the stored active
    // level of 40.
    game->SetActiveLevel(7);
    game->SetContinuePressed();
    EXPECT_TRUE(game->ContinuePressed());
    EXPECT_EQ(game->ContinueLevel(), 8);

    game->ResetContinuePressed();
    EXPECT_FALSE(game->ContinuePressed());
    // Past the end the press is still recorded, but the level stays at 8 from the first part; the
    // reset in between cleared only the flag.
    game->SetActiveLevel(160);
    game->SetContinuePressed();
    EXPECT_TRUE(game->ContinuePressed());
    EXPECT_EQ(game->ContinueLevel(), 8) << "after the last level the previous value stays";
}

// The same cell (0, 0) lies 0.7 lower on level 3 than on level 1, so a position worked out before
// SetActiveLevel does not hold after it.
TEST_F(ProgressTest, TheBoardFollowsTheChosenLevel) {
    game->SetActiveLevel(1);
    EXPECT_NEAR(Constants::GetBoardPosition(0, 0).y, -1.37f, 1e-5f);
    game->SetActiveLevel(3);
    EXPECT_NEAR(Constants::GetBoardPosition(0, 0).y, -2.07f, 1e-5f);
    game->SetActiveLevel(121);
    EXPECT_NEAR(Constants::GetBoardPosition(4, 4).x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace bonbrio
