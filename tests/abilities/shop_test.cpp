// The ability shop: three uses for the ability's price in coins, one use for enough rewarded
// videos counted on one counter that all five abilities share (a surplus carries over), the
// analytics of every purchase and video, and the close button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ability_fixture.h"
#include "board/game_sounds.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "services/firebase_controller.h"

namespace bonbrio::testing {
namespace {

// Builds the options for a game that starts with this many coins and this many rewarded videos
// already counted. Both go in as stored settings, so they are in place before the game is built.
GameOptions Shop(int coins, int watched = 0) {
    GameOptions options;
    options.services = true;
    options.storedInts[UserSettings::kCoinCountKey] = coins;
    options.storedInts[UserSettings::kAbilityWatchedRVCountKey] = watched;
    return options;
}

// The cast is to a reference, so an analytics service of another kind throws std::bad_cast here
// and does not hand a null pointer to the checks.
const platform::RecordingAnalytics& Events() {
    return dynamic_cast<const platform::RecordingAnalytics&>(platform::Analytics());
}

int EventCount(const std::string& name) {
    return Events().Count(platform::AnalyticsKind::Event, name);
}

// The "#OfVideoWatched" of every video event of that name, in order.
std::vector<std::int64_t> VideosWatched(const std::string& name) {
    // The parameter is tested before it is read, so events without one are skipped. std::get
    // throws if the value is not a 64-bit integer, so the type of the number is checked along the
    // way.
    std::vector<std::int64_t> out;
    for (const auto& e : Events().events())
        if (e.kind == platform::AnalyticsKind::Event && e.name == name && e.parameter &&
            e.parameter->name == "#OfVideoWatched")
            out.push_back(std::get<std::int64_t>(e.parameter->value));
    return out;
}

// One video watched to the end (the video completes over the next frames).
void WatchVideo(AbilityGame& game) {
    // ASSERT_TRUE returns from this helper only, and needs it to return void. If the button cannot
    // be pressed, the calling test is marked failed but carries on.
    ASSERT_TRUE(game.Press("ButtonMiniTransactionsWatchVideo"));
    // The reward arrives during these frames. Checks made straight after the press would still see
    // the old counter.
    game.RunFor(0.5);
}

// The ability is the index used for the box, the starting counts and Count(); the event is the one
// a purchase with coins records.
struct PriceCase {
    int ability;
    int price;
    const char* event;
};

class ShopPrices : public ::testing::TestWithParam<PriceCase> {};

// Plays both sides of the price in two games. With ability 1, 59 coins stay 59 and buy nothing,
// while 60 coins become 0 and give three uses.
TEST_P(ShopPrices, ThreeUsesForExactlyThePriceNothingForACoinLess) {
    const PriceCase& c = GetParam();
    // With no use left, pressing the box opens the shop; with a use in stock it would pick the
    // ability for play.
    Counts empty{0, 0, 0, 0, 0};
    {
        // The inner block ends this game before the second one is built, so the two do not exist
        // at the same time.
        AbilityGame game(StillBoard(), empty, Shop(c.price - 1));
        game.PressBox(c.ability);
        EXPECT_EQ(game.abilities().miniTransactionBuyPriceText->text, std::to_string(c.price));
        // The press itself succeeds although the coins fall short. The refusal shows only in the
        // unchanged coins and count, the shop still open and the missing event.
        ASSERT_TRUE(game.Press("ButtonMiniTransactionBuy"));
        EXPECT_EQ(game.settings().GetCoinCount(), c.price - 1);
        EXPECT_EQ(game.Count(c.ability), 0);
        EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"MiniTransactionsScreen"});
        EXPECT_EQ(EventCount(c.event), 0);
    }
    AbilityGame game(StillBoard(), empty, Shop(c.price));
    game.PressBox(c.ability);
    ASSERT_TRUE(game.Press("ButtonMiniTransactionBuy"));
    // Coins equal to the price are enough; a shop that asked for more than the price would fail
    // here.
    EXPECT_EQ(game.settings().GetCoinCount(), 0);
    EXPECT_EQ(game.Count(c.ability), 3);
    EXPECT_EQ(game.Box(c.ability), "3");
    EXPECT_TRUE(game.AbilityScreens().empty());
    EXPECT_EQ(EventCount(c.event), 1);
    // A purchase closes the shop by itself, with a single closing sound.
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::closePopup)), 1);
}

INSTANTIATE_TEST_SUITE_P(Abilities, ShopPrices,
                         ::testing::Values(PriceCase{0, 30, "B_BubbleGum_sp"},
                                           PriceCase{1, 60, "B_GummyBear_sp"},
                                           PriceCase{2, 75, "B_CandyCane_sp"},
                                           PriceCase{3, 90, "B_Lollipop_sp"},
                                           PriceCase{4, 75, "B_Topping_sp"}));

// The price is subtracted and the rest is kept: 100 - 60 = 40. The exact-price case ends at zero
// and could not tell this from a purse that is simply emptied.
TEST(AbilityShop, GummyBearForAHundredCoinsLeavesForty) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(100));
    game.PressBox(1);
    ASSERT_TRUE(game.Press("ButtonMiniTransactionBuy"));
    EXPECT_EQ(game.settings().GetCoinCount(), 40);
    EXPECT_EQ(game.Count(1), 3);
    EXPECT_EQ(EventCount("B_GummyBear_sp"), 1);
    EXPECT_TRUE(game.AbilityScreens().empty());
}

// Follows the counter through a whole round. The first video takes it from 0 to 1 and leaves the
// shop open; the second reaches the 2 needed, which are taken off again, gives one use and closes
// the shop.
TEST(AbilityShop, TwoVideosEarnOneBubbleGum) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(0));
    game.PressBox(0);
    EXPECT_EQ(game.abilities().miniTransactionRVText->text, "0/2");
    WatchVideo(game);
    EXPECT_EQ(VideosWatched("B_BubbleGum_RV"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(game.abilities().miniTransactionRVText->text, "1/2");
    EXPECT_EQ(game.settings().GetAbilityWatchedRVCount(), 1);
    EXPECT_EQ(game.Count(0), 0);
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"MiniTransactionsScreen"});
    WatchVideo(game);
    // The event carries the count including the video just watched, before the price in videos is
    // taken off. It therefore says 2 although the stored counter is back at 0.
    EXPECT_EQ(VideosWatched("B_BubbleGum_RV"), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(game.settings().GetAbilityWatchedRVCount(), 0);
    EXPECT_EQ(game.Count(0), 1);
    EXPECT_EQ(game.Box(0), "1");
    EXPECT_TRUE(game.AbilityScreens().empty());
}

// Ability 3 needs five videos, so the two watched for it give nothing and stay on the counter
// after the shop is closed. Ability 0 needs two: the next video makes three, two are spent and one
// is left.
TEST(AbilityShop, VideosForOneAbilityCountForTheNextOneAndTheSurplusCarriesOver) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(0));
    game.PressBox(3);
    EXPECT_EQ(game.abilities().miniTransactionRVText->text, "0/5");
    WatchVideo(game);
    WatchVideo(game);
    EXPECT_EQ(game.abilities().miniTransactionRVText->text, "2/5");
    EXPECT_EQ(game.settings().GetAbilityWatchedRVCount(), 2);
    ASSERT_TRUE(game.Press("ButtonMiniTransactionScreenX"));
    EXPECT_TRUE(game.AbilityScreens().empty());

    game.PressBox(0);
    // The counter already meets the need, yet opening the shop grants nothing; the use comes with
    // the next video. A grant on opening would leave two uses at the end, not one.
    EXPECT_EQ(game.abilities().miniTransactionRVText->text, "2/2");
    WatchVideo(game);
    // Only the third video was watched for this ability. The first two are missing from this list,
    // but its number still includes them.
    EXPECT_EQ(VideosWatched("B_BubbleGum_RV"), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(game.Count(0), 1);
    EXPECT_EQ(game.Count(3), 0);
    EXPECT_EQ(game.settings().GetAbilityWatchedRVCount(), 1);
    EXPECT_TRUE(game.AbilityScreens().empty());
}

TEST(AbilityShop, OneVideoPerUseGrantsEveryVideo) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(0));
    // Changed after the game is built and before the box is pressed, so the "0/1" below shows that
    // the shop picks up the current value.
    FirebaseController::Instance()->RVCount_BubbleGum = 1;
    // The second round proves that the first grant left nothing behind: the label starts at "0/1"
    // again and one more video is enough.
    for (int round = 0; round < 2; ++round) {
        game.PressBox(0);
        EXPECT_EQ(game.abilities().miniTransactionRVText->text, "0/1");
        WatchVideo(game);
        EXPECT_EQ(game.Count(0), 1);
        EXPECT_EQ(game.settings().GetAbilityWatchedRVCount(), 0);
        EXPECT_TRUE(game.AbilityScreens().empty());
        // Used, so the box offers the shop again.
        game.PressBox(0);
        // The box press before this picks the ability, and the tap on the middle cell spends its
        // only use. Without it the next round would not get the shop from the box.
        game.Play(4, 4);
        EXPECT_EQ(game.Count(0), 0);
    }
    // Each round starts from a counter of 0, so both videos are reported as number 1 and not as 1
    // and 2.
    EXPECT_EQ(VideosWatched("B_BubbleGum_RV"), (std::vector<std::int64_t>{1, 1}));
}

TEST(AbilityShop, TheCoinStoreOpensOverTheShop) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(10));
    game.PressBox(2);
    // Read after the box is pressed, so a click made by the box itself is not taken for that of
    // the store button.
    const int clicks = game.SoundCount(static_cast<int>(GameSounds::buttonClick));
    ASSERT_TRUE(game.Press("ButtonMiniTransactionScreenIAP"));
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), clicks + 1);
    // The shop stays open under the store, and nothing is bought.
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"MiniTransactionsScreen"});
    EXPECT_EQ(game.settings().GetCoinCount(), 10);
    EXPECT_EQ(game.Count(2), 0);
}

// 500 coins would pay for any of the abilities, so the unchanged purse shows that closing does not
// buy.
TEST(AbilityShop, ClosesWithItsButton) {
    AbilityGame game(StillBoard(), {0, 0, 0, 0, 0}, Shop(500));
    game.PressBox(4);
    ASSERT_TRUE(game.Press("ButtonMiniTransactionScreenX"));
    EXPECT_TRUE(game.AbilityScreens().empty());
    EXPECT_EQ(game.settings().GetCoinCount(), 500);
    EXPECT_EQ(game.Count(4), 0);
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::closePopup)), 1);
}

}  // namespace
}  // namespace bonbrio::testing
