// The star chest on the map: its counter and pulse, the notice below 20 stars, the reward drawn
// from the remote range and kept until collected (across a restart too), collecting once or
// twice for videos, and the coin flight.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/game_sounds.h"
#include "platform/core/random.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/tween/tween_manager.h"
#include "reward_fixture.h"
#include "services/firebase_controller.h"
#include "support/temp_dir.h"

namespace bonbrio::testing {
namespace {

// The stars go in as a stored value, so the chest finds them when the world is built and no level
// has to be played.
RewardOptions WithStars(int stars) {
    RewardOptions o;
    o.ints[UserSettings::kChestStarCountKey] = stars;
    return o;
}

bool Pulsing(RewardWorld& w) {
    // Any tween on the button's own object counts as the pulse, so another animation on that
    // object would make this true as well.
    return platform::Tweens().IsTweening(w.screens().chestButton->gameObject());
}

TEST(StarChest, TheButtonCountsToTwentyThenOpens) {
    const struct {
        int stars;
        const char* shown;
        bool opens;
    } cases[] = {{0, "0/20", false},
                 {7, "7/20", false},
                 {19, "19/20", false},
                 {20, "OPEN", true},
                 {45, "OPEN", true}};
    // The cases 19 and 20 stand on either side of the limit, and 45 shows that a surplus still
    // reads OPEN and not 45/20. Each case gets a world of its own, so no sound or star carries
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        RewardWorld w(WithStars(c.stars));
        EXPECT_EQ(w.screens().chestText->text, c.shown);
        EXPECT_EQ(Pulsing(w), c.opens);
        ASSERT_TRUE(w.Press("ButtonChest"));
        EXPECT_EQ(w.screens().chestCloseScreen->activeSelf(), !c.opens);
        EXPECT_EQ(w.screens().chestOpenScreen->activeSelf(), c.opens);
        EXPECT_FALSE(Pulsing(w)) << "the pulse stops while the chest is open";
        EXPECT_EQ(w.SoundCount(GameSounds::buttonClick), 1);
        // A reward is drawn and stored only when the chest really opens; the notice leaves the
        // stored amount at 0.
        EXPECT_EQ(w.settings().GetCurrentChestRewardAmount() > 0, c.opens);
    }
}

TEST(StarChest, TheNoticeClosesWithItsButton) {
    RewardWorld w(WithStars(7));
    ASSERT_TRUE(w.Press("ButtonChest"));
    ASSERT_TRUE(w.Press("ButtonChestCloseX"));
    EXPECT_FALSE(w.screens().chestCloseScreen->activeSelf());
    EXPECT_EQ(w.SoundCount(GameSounds::closePopup), 1);
}

TEST(StarChest, CollectingTakesTwentyStarsAndGivesTheReward) {
    RewardWorld w(WithStars(45));
    ASSERT_TRUE(w.Press("ButtonChest"));
    // Opening the chest draws the reward, so it can be read only after the press.
    const int reward = w.chest().chestReward;
    EXPECT_EQ(w.chest().coinText->text, std::to_string(reward));
    EXPECT_EQ(w.chest().rvButtonCoinText->text, std::to_string(2 * reward));
    ASSERT_TRUE(w.Press("ButtonChestOpenCollect"));
    // The player starts with 5 coins here. The coins are added at the press, before the flight has
    // ended.
    EXPECT_EQ(w.settings().GetCoinCount(), 5 + reward);
    // 45 - 20 = 25 stars are left, enough for another chest, which is why the button says OPEN and
    // pulses again.
    EXPECT_EQ(w.settings().GetNumberOfChestStars(), 25);
    EXPECT_EQ(w.screens().chestText->text, "OPEN");
    EXPECT_TRUE(Pulsing(w));
    // Whether the button still takes the press does not matter, so the result is ignored. A second
    // collection would leave 25 - 20 = 5 stars.
    w.Press("ButtonChestOpenCollect");  // again, while the coin is on its way
    EXPECT_EQ(w.settings().GetNumberOfChestStars(), 25);
    w.RunFor(1.1);
    EXPECT_FALSE(w.screens().chestOpenScreen->activeSelf());
    EXPECT_EQ(w.settings().GetCurrentChestRewardAmount(), 0);
    EXPECT_EQ(w.Earned("Chest"), std::vector<std::string>{std::to_string(reward)});
    EXPECT_EQ(w.settings().GetCoinCount(), 5 + reward) << "given once";
}

TEST(StarChest, RewardsAreDrawnInStepsOfFiveBelowTheRemoteMaximum) {
    // Both bounds come down to a multiple of five and the upper one is left out: 7 and 27 become 5
    // and 25, which gives 5, 10, 15 and 20. Where nothing lies between them, as with 25..25 or
    // 40..10, the lower bound is the reward.
    const struct {
        int min, max;
        std::set<int> rewards;
    } cases[] = {
        {5, 25, {5, 10, 15, 20}},
        {7, 27, {5, 10, 15, 20}},
        {25, 25, {25}},
        {50, 65, {50, 55, 60}},
        {0, 3, {5}},     // never a chest of nothing
        {40, 10, {40}},  // bounds the wrong way round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        // The sets must be equal, so a value outside the list fails and so does a listed one that
        // 200 seeds do not produce. Fixed seeds make the outcome the same on each run.
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            platform::Random random(seed);
            seen.insert(ChestScript::DrawReward(c.min, c.max, random));
        }
        EXPECT_EQ(seen, c.rewards);
    }
}

TEST(StarChest, TheOpenChestDrawsFromTheRemoteBounds) {
    RewardWorld w(WithStars(20));
    FirebaseController* remote = FirebaseController::Instance(w.world());
    // The bounds are set before the press, because opening draws the reward. From 100 to 105 only
    // 100 is possible, so the exact amount can be checked whatever the seed.
    remote->chestCoinMin = 100;
    remote->chestCoinMax = 105;
    ASSERT_TRUE(w.Press("ButtonChest"));
    EXPECT_EQ(w.chest().chestReward, 100);
    EXPECT_EQ(w.settings().GetCurrentChestRewardAmount(), 100);
}

TEST(StarChest, TwoVideosGiveTwiceTheRewardAndResetTheirProgress) {
    RewardWorld w(WithStars(20));
    ASSERT_TRUE(w.Press("ButtonChest"));
    const int reward = w.chest().chestReward;
    EXPECT_EQ(w.chest().rvButtonRVCountText->text, "0/2");
    ASSERT_TRUE(w.Press("ButtonChestWatchRVFor2x"));
    w.RunFor(0.5);
    EXPECT_EQ(w.chest().rvButtonRVCountText->text, "1/2");
    // The first of the two videos only moves the counter; coins and stars stay as they were.
    EXPECT_EQ(w.settings().GetCoinCount(), 5);
    EXPECT_EQ(w.settings().GetNumberOfChestStars(), 20);
    ASSERT_TRUE(w.Press("ButtonChestWatchRVFor2x"));
    w.RunFor(0.5);
    // The second video collects by itself: twice the reward is paid, the 20 stars are taken and
    // the video count goes back to 0.
    EXPECT_EQ(w.settings().GetCoinCount(), 5 + 2 * reward);
    EXPECT_EQ(w.settings().GetNumberOfChestStars(), 0);
    EXPECT_EQ(w.settings().GetChestx2WatchedRVCount(), 0);
    EXPECT_EQ(w.chest().coinText->text, std::to_string(2 * reward));
    EXPECT_EQ(w.screens().chestText->text, "0/20");
    w.RunFor(1.0);
    // The entry holds the drawn amount, not the doubled one that was paid, while Chest_RV is
    // counted once for each video.
    EXPECT_EQ(w.Earned("Chest"), std::vector<std::string>{std::to_string(reward)});
    EXPECT_EQ(w.Events("Chest_RV"), 2);
}

TEST(StarChest, TheDrawnRewardAndTheVideosSurviveClosingAndARestart) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite");
    // Declared outside the block, since the later worlds are compared with the reward the first
    // one drew.
    int reward = 0;
    {
        RewardOptions o = WithStars(22);
        o.store = std::make_unique<platform::SqliteSettingsStore>(file);
        RewardWorld w(std::move(o));
        ASSERT_TRUE(w.Press("ButtonChest"));
        reward = w.chest().chestReward;
        ASSERT_TRUE(w.Press("ButtonChestWatchRVFor2x"));
        w.RunFor(0.5);
        ASSERT_TRUE(w.Press("ButtonChestOpenX"));
        ASSERT_TRUE(w.Press("ButtonChest"));
        EXPECT_EQ(w.chest().chestReward, reward) << "closing keeps it";
    }
    // Another seed would draw anew; the stored reward wins.
    for (std::uint64_t seed : {3u, 99u}) {
        // No star count is given this time, so the OPEN label must come from the file. Neither
        // pass collects, so the second seed finds the same state as the first.
        RewardOptions o;
        o.seed = seed;
        o.store = std::make_unique<platform::SqliteSettingsStore>(file);
        RewardWorld w(std::move(o));
        EXPECT_EQ(w.screens().chestText->text, "OPEN");
        ASSERT_TRUE(w.Press("ButtonChest"));
        EXPECT_EQ(w.chest().coinText->text, std::to_string(reward));
        EXPECT_EQ(w.chest().rvButtonRVCountText->text, "1/2");
    }
}

}  // namespace
}  // namespace bonbrio::testing
