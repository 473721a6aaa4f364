// The candy wheel on the map: the segment under the pointer is the prize (real trigger contacts
// of the turning wheel), the free first spin and the spins for videos, what each prize gives,
// doubling by videos on a counter that survives, and the map button's countdown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/game_sounds.h"
#include "platform/core/world.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/tween/tween_manager.h"
#include "reward_fixture.h"
#include "services/firebase_controller.h"
#include "support/temp_dir.h"

namespace bonbrio::testing {
namespace {

// Level 8 is the lowest at which the map button shows, so tests that press it start there.
RewardOptions AtLevel(int level) {
    RewardOptions o;
    o.ints[UserSettings::kActiveLevelKey] = level;
    return o;
}

// The segment the wheel's artwork puts under the pointer at a turn of `degrees`
// (counter-clockwise; segment k is at the top at 45 k).
std::string SegmentAt(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // std::fmod keeps the sign of its dividend, so -20 stays -20 and becomes 340 here. A negative
    // value must not reach the unsigned cast below.
    if (a < 0)
        a += 360;
    // Adding half a segment puts the borders at 22.5, 67.5 and so on: 21 gives 43.5 / 45, segment
    // 0, and 23.5 gives 46 / 45, segment 1. From 337.5 up the quotient reaches 8, and the modulo
    // brings it back to segment 0.
    return std::string(kWheelGiftNames[static_cast<std::size_t>(std::floor((a + 22.5f) / 45)) % 8]);
}

void TurnWheelTo(RewardWorld& w, float degrees) {
    // Sets the angle directly, without a spin. The frame that follows lets the trigger contacts
    // catch up and the pointer take the new name.
    w.wheel().wheel->SetLocalRotation(degrees);
    w.run().Step();
}

TEST(CandyWheelPointer, HearsTheSegmentUnderItThroughTriggerContacts) {
    RewardWorld w(AtLevel(8));
    ASSERT_TRUE(w.Press("ButtonCandyWheel"));
    // Whole turns of both signs, the middle of segments and just inside their edges.
    for (float degrees : {0.0f, 45.0f, 100.0f, 135.0f, 200.0f, 268.0f, 314.0f, -20.0f, -91.0f,
                          21.0f, 23.5f, 66.0f, 337.0f}) {
        SCOPED_TRACE(degrees);
        TurnWheelTo(w, degrees);
        // The same world serves every angle, so a name left over from the previous turn shows up
        // as a mismatch wherever the segment changes, as from 314 (segment 7) to -20 (segment 0).
        EXPECT_EQ(w.wheel().pointerScript->selectedGiftName, SegmentAt(degrees));
    }
}

TEST(CandyWheelPointer, NamesMapToPrizesAndAnyOtherNameIsTheCoinPrize) {
    // The last three rows are the fallback: an empty name, one in the wrong case and an unknown
    // one. The match is exact, so "gummybear" is not the gummy bear.
    const struct {
        const char* name;
        WheelGift gift;
    } cases[] = {{"GummyBear", WheelGift::GummyBear},
                 {"Topping", WheelGift::Topping},
                 {"Booster3", WheelGift::Booster3},
                 {"Lollipop", WheelGift::Lollipop},
                 {"Booster2", WheelGift::Booster2},
                 {"Cane", WheelGift::Cane},
                 {"BubbleGum", WheelGift::BubbleGum},
                 {"Coin25", WheelGift::Coin25},
                 {"", WheelGift::Coin25},
                 {"gummybear", WheelGift::Coin25},
                 {"Segment9", WheelGift::Coin25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CandyWheelPointer pointer;
        pointer.selectedGiftName = c.name;
        EXPECT_EQ(pointer.GetSelectedGift(), c.gift);
    }
}

TEST(CandyWheelScript, ASpinStopsOnTheSegmentUnderThePointerAndShowsThatPrize) {
    for (std::uint64_t seed : {1u, 2u, 3u, 11u, 40u}) {
        SCOPED_TRACE(seed);
        RewardOptions o = AtLevel(8);
        o.seed = seed;
        RewardWorld w(std::move(o));
        w.wheel().SetCandyWheelFirstTime(true);
        ASSERT_TRUE(w.Press("ButtonCandyWheel"));
        ASSERT_TRUE(w.SpinToPrize());
        // The expected prize is computed from the resting angle, so no result has to be known for
        // a seed. The speed check confirms that the wheel has stopped and this angle is final.
        const float rest = w.wheel().wheel->localRotation();
        EXPECT_LT(w.wheel().spinSpeed, 1e-6f);
        const std::string under = SegmentAt(rest);
        EXPECT_EQ(WheelGiftName(w.wheel().prize()), under);
        EXPECT_EQ(w.ShownGifts(), std::vector<std::string>{under});
        EXPECT_EQ(w.Events("FirstSpin_RV"), 1);
    }
}

TEST(CandyWheelScript, TheFirstSpinAfterTheLessonIsFreeTheNextNeedsAVideo) {
    RewardOptions o = AtLevel(8);
    o.instantVideos = false;  // no video is ever available
    RewardWorld w(std::move(o));
    w.wheel().SetCandyWheelFirstTime(true);
    ASSERT_TRUE(w.Press("ButtonCandyWheel"));
    EXPECT_TRUE(w.wheel().spinButtonText->activeSelf());
    EXPECT_FALSE(w.wheel().spinButtonVideoImage->activeSelf());
    ASSERT_TRUE(w.SpinToPrize());
    EXPECT_FALSE(w.wheel().CandyWheelFirstTime());
    ASSERT_TRUE(w.Press("ButtonCollect"));
    w.RunFor(1.2);
    EXPECT_FALSE(w.screens().candyWheelScreen->activeSelf());

    // The timer is ignored here: the screen is opened directly.
    w.screens().candyWheelScreen->SetActive(true);
    w.run().Step();
    EXPECT_FALSE(w.wheel().spinButtonText->activeSelf());
    EXPECT_TRUE(w.wheel().spinButtonVideoImage->activeSelf());
    ASSERT_TRUE(w.Press("ButtonSpinWithVideo"));
    w.RunFor(1.0);
    EXPECT_FALSE(w.wheel().giveGift) << "no video, no spin";
    // The tap is accepted, but with no video the button has to come back for another try. The
    // event count stays at 1 from the free spin.
    EXPECT_TRUE(w.wheel().spinButton->interactable());
    EXPECT_EQ(w.Events("FirstSpin_RV"), 1);
}

TEST(CandyWheelScript, AVideoPaysForASpinAndASecondTapStartsNoSecondOne) {
    RewardWorld w(AtLevel(8));
    ASSERT_TRUE(w.Press("ButtonCandyWheel"));
    ASSERT_TRUE(w.Press("ButtonSpinWithVideo"));
    w.RunFor(0.3);
    EXPECT_FALSE(w.Press("ButtonSpinWithVideo")) << "disabled from the first tap";
    EXPECT_FALSE(w.Press("ButtonClose")) << "not while the wheel turns";
    ASSERT_TRUE(w.run().RunUntil([&] { return w.wheel().PrizeShown(); }, 20));
    EXPECT_EQ(w.Events("FirstSpin_RV"), 1);
}

struct GrantCase {
    WheelGift gift;
    // As an index, -1 matches none of the loop values in the test, so no ability is expected to
    // change. It is unrelated to the -1 that a locked ability reports as its count.
    int ability;  // -1: none
    int booster;  // -1: none
    int coins;    // added once
};

class WheelGrants : public ::testing::TestWithParam<GrantCase> {};

// The prize of a spin that the screen hid before the wheel began to turn: the segment that was
// under the pointer, waiting on the panel when the screen shows again.
void PrizeOf(RewardWorld& w, WheelGift gift) {
    // A failed ASSERT in here leaves only this helper, and the calling test goes on. The world
    // must be at level 8 or above, since the screen is opened from the map button.
    ASSERT_TRUE(w.Press("ButtonCandyWheel"));
    // Lands on the middle of the segment, which works only while the WheelGift values equal the
    // segment numbers: value 2 turns the wheel to 90 degrees.
    TurnWheelTo(w, 45.0f * static_cast<float>(gift));
    w.wheel().SetCandyWheelFirstTime(true);
    ASSERT_TRUE(w.Press("ButtonSpinWithVideo"));
    // Long enough for the tap to register, yet short of the moment the wheel starts to turn; a
    // longer run could move it off the segment chosen above.
    w.RunFor(0.2);
    w.screens().candyWheelScreen->SetActive(false);
    w.run().Step();
    EXPECT_FALSE(w.wheel().giveGift);
    w.screens().candyWheelScreen->SetActive(true);
    w.run().Step();
    ASSERT_TRUE(w.wheel().PrizeShown());
    ASSERT_EQ(w.wheel().prize(), gift);
}

TEST_P(WheelGrants, CollectGivesOnceTwoVideosGiveTwice) {
    const GrantCase& c = GetParam();
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "doubled" : "collected");
        RewardWorld w(AtLevel(8));
        PrizeOf(w, c.gift);
        EXPECT_EQ(w.ShownGifts(), std::vector<std::string>{std::string(WheelGiftName(c.gift))});
        if (twice) {
            for (int video = 0; video < 2; ++video) {
                ASSERT_TRUE(w.Press("ButtonSpinWatchRVFor2x"));
                w.RunFor(0.5);
            }
        } else {
            ASSERT_TRUE(w.Press("ButtonCollect"));
        }
        const UserSettings& s = w.settings();
        const int n = twice ? 2 : 1;
        // The prize unlocks its ability: the count goes from -1 to n, not to -1 + n. Boosters
        // start at 3 and simply add up, hence 3 + n.
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(s.GetAbilityCount(a), a == c.ability ? n : -1) << "ability " << a;
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(s.GetStartBoosterCount(b), b == c.booster ? 3 + n : 3) << "booster " << b;
        EXPECT_EQ(s.GetCoinCount(), 5 + n * c.coins);
        if (c.gift == WheelGift::Coin25) {
            EXPECT_EQ(w.wheel().coinGiftText->text, std::to_string(n * 25));
        }
        w.RunFor(1.1);
        EXPECT_FALSE(w.screens().candyWheelScreen->activeSelf()) << "closed after the flight";
        EXPECT_EQ(w.Earned("CandyWheel"),
                  std::vector<std::string>{std::string(WheelGiftName(c.gift))});
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPrize, WheelGrants,
                         ::testing::Values(GrantCase{WheelGift::GummyBear, 1, -1, 0},
                                           GrantCase{WheelGift::Topping, 4, -1, 0},
                                           GrantCase{WheelGift::Booster3, -1, 2, 0},
                                           GrantCase{WheelGift::Lollipop, 3, -1, 0},
                                           GrantCase{WheelGift::Booster2, -1, 1, 0},
                                           GrantCase{WheelGift::Cane, 2, -1, 0},
                                           GrantCase{WheelGift::BubbleGum, 0, -1, 0},
                                           GrantCase{WheelGift::Coin25, -1, -1, 25}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, which the gift names satisfy.
                             return std::string(WheelGiftName(info.param.gift));
                         });

TEST(CandyWheelScript, DoubleVideosCountOnOneCounterThatOutlivesTheScreen) {
    RewardWorld w(AtLevel(8));
    PrizeOf(w, WheelGift::Cane);
    EXPECT_EQ(w.wheel().rvButtonRVCountText->text, "0/2");
    ASSERT_TRUE(w.Press("ButtonSpinWatchRVFor2x"));
    w.RunFor(0.5);
    EXPECT_EQ(w.wheel().rvButtonRVCountText->text, "1/2");
    EXPECT_EQ(w.settings().GetAbilityCount(2), -1) << "nothing yet";
    // The watched count lives in the settings, which is why the label still reads 1/2 after the
    // screen is closed and opened.
    EXPECT_EQ(w.settings().GetSpinx2WatchedRVCount(), 1);
    EXPECT_TRUE(w.Press("ButtonClose"));
    EXPECT_EQ(w.SoundCount(GameSounds::closePopup), 1);

    // Back later: the same prize waits, the watched video still counts.
    ASSERT_TRUE(w.Press("ButtonCandyWheel"));
    EXPECT_EQ(w.wheel().prize(), WheelGift::Cane);
    EXPECT_EQ(w.wheel().rvButtonRVCountText->text, "1/2");
    ASSERT_TRUE(w.Press("ButtonSpinWatchRVFor2x"));
    w.RunFor(0.5);
    // The second video pays out both portions at once, taking the ability from locked to 2, and
    // resets the counter for the next prize.
    EXPECT_EQ(w.settings().GetAbilityCount(2), 2);
    EXPECT_EQ(w.settings().GetSpinx2WatchedRVCount(), 0);
    EXPECT_EQ(w.Events("Spin_RV"), 2);
}

TEST(CandyWheelScript, ARemoteRequirementOfOneDoublesTheCoinsAtOnce) {
    RewardWorld w(AtLevel(8));
    // Both remote values are set before PrizeOf opens the screen, so the panel is filled from
    // them.
    FirebaseController::Instance(w.world())->RVCount_Spin2x = 1;
    FirebaseController::Instance(w.world())->spinCoinReward = 40;
    PrizeOf(w, WheelGift::Coin25);
    EXPECT_EQ(w.wheel().coinGiftText->text, "40");
    ASSERT_TRUE(w.Press("ButtonSpinWatchRVFor2x"));
    w.RunFor(0.5);
    EXPECT_EQ(w.settings().GetCoinCount(), 5 + 80);
    EXPECT_EQ(w.wheel().coinGiftText->text, "80");
}

// ---- The countdown on the map button -----------------------------------------------------

TEST(CandyWheelTimer, ShowsHoursMinutesSecondsWithoutWholeDays) {
    // Fractions of a second are cut off, not rounded: 7199.98 shows 01:59:59. Hours wrap at 24, so
    // 25.5 hours show as 01:30:00 and exactly one day as zeros.
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {{7199.98, "01:59:59"},
                 {7200, "02:00:00"},
                 {25 * 3600 + 30 * 60, "01:30:00"},
                 {59.5, "00:00:59"},
                 {0.4, "00:00:00"},
                 {24 * 3600, "00:00:00"},
                 {3661, "01:01:01"},
                 {23 * 3600 + 3599, "23:59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(CandyWheelTimerScript::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST(CandyWheelTimer, RightAfterCollectingTheButtonCountsDownAndIsDisabled) {
    RewardWorld w(AtLevel(8));
    EXPECT_TRUE(w.screens().wheelButton->interactable()) << "a fresh player may spin";
    EXPECT_TRUE(platform::Tweens().IsTweening(w.screens().wheelButton->gameObject()));
    PrizeOf(w, WheelGift::BubbleGum);
    ASSERT_TRUE(w.Press("ButtonCollect"));
    EXPECT_EQ(w.world().clock().Now().year, 2026);
    // The start time is written when the prize is collected, in whole seconds and without leading
    // zeros. The fraction of a second that PrizeOf used up is dropped.
    EXPECT_EQ(platform::Prefs().GetString(UserSettings::kCandyWheelTimerStartTimeKey),
              "2026,1,1,0,0,0");
    // Part of the first of the 7200 seconds has gone, and cutting off the fraction gives 01:59:59.
    w.RunFor(0.5);
    EXPECT_EQ(w.screens().wheelTimerText->text, "01:59:59");
    EXPECT_FALSE(w.screens().wheelButton->interactable());
    w.RunFor(0.6);
    EXPECT_FALSE(w.screens().candyWheelScreen->activeSelf());
    EXPECT_FALSE(platform::Tweens().IsTweening(w.screens().wheelButton->gameObject()));
}

TEST(CandyWheelTimer, TheStoredStartTimeDecidesTheCountdownAtSceneStart) {
    // The clock stands at the start of 2026. Half an hour ago leaves 120 - 30 = 90 minutes; three
    // hours ago is past the wait, so the text is empty and the button on. A start in the future
    // still keeps the button off, while text that is no date, or 30 February, counts as no wait.
    const struct {
        const char* name;
        std::string stored;
        int waitMinutes;
        const char* shown;  // after the first frame
        bool enabled;
    } cases[] = {
        {"half an hour ago", "2025,12,31,23,30,0", 120, "01:30:00", false},
        {"across a month", "2025,12,31,23,59,59", 120, "01:59:59", false},
        {"long waits show no days", "2026,1,1,0,0,0", 25 * 60 + 30, "01:30:00", false},
        {"over", "2025,12,31,21,0,0", 120, "", true},
        {"clock put back", "2026,1,2,0,0,0", 120, "02:00:00", false},
        {"unreadable", "2026,1,1,x", 120, "", true},
        {"no such date", "2026,2,30,0,0,0", 120, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardOptions o = AtLevel(9);
        o.strings[UserSettings::kCandyWheelTimerStartTimeKey] = c.stored;
        RewardWorld w(std::move(o));
        // The remote value as a fetch leaves it, read again as at scene start.
        FirebaseController::Instance(w.world())->candyWheelActivationTimer = c.waitMinutes;
        {
            platform::WorldScope scope(w.world());
            // The remaining time has to be worked out again after the minutes change. The call
            // comes from the test and not from a frame, hence the scope.
            w.timer().remainingTime = w.timer().GetRemainingTime();
        }
        w.run().Step();
        EXPECT_EQ(w.screens().wheelTimerText->text, c.shown);
        EXPECT_EQ(w.screens().wheelButton->interactable(), c.enabled);
    }
}

TEST(CandyWheelTimer, TheButtonShowsFromLevelEight) {
    for (int level : {1, 7, 8, 30}) {
        RewardWorld w(AtLevel(level));
        EXPECT_EQ(w.screens().wheelButton->gameObject()->activeSelf(), level >= 8) << level;
    }
}

TEST(CandyWheelTimer, ACollectionSurvivesARestartAndCountsFromTheClock) {
    TempDir dir;
    const std::string file = dir.File("store.sqlite");
    {
        // The inner block ends the first world, and with it the connection, before the second one
        // opens the same file.
        RewardOptions o = AtLevel(8);
        o.store = std::make_unique<platform::SqliteSettingsStore>(file);
        RewardWorld w(std::move(o));
        PrizeOf(w, WheelGift::Topping);
        ASSERT_TRUE(w.Press("ButtonCollect"));
        w.RunFor(1.1);
    }
    RewardOptions o = AtLevel(8);
    o.store = std::make_unique<platform::SqliteSettingsStore>(file);
    // The second run starts 45 minutes after the first. The wait is measured against the stored
    // start, so time spent closed counts: 120 - 45 = 75 minutes.
    o.epochSeconds += 45 * 60;
    RewardWorld w(std::move(o));
    EXPECT_EQ(w.screens().wheelTimerText->text, "01:15:00");
    EXPECT_EQ(w.settings().GetAbilityCount(4), 1);
}

}  // namespace
}  // namespace bonbrio::testing
