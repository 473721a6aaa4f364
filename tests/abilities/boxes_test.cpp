// The five ability boxes: what each shows for its stored count, the unlock and gift on an
// ability's own level, the box as a toggle, the message of a locked box, the shop of an empty
// one, and boxes pressed while the board moves or after the level has ended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ability_fixture.h"
#include "board/constants.h"
#include "board/game_sounds.h"

namespace bonbrio::testing {
namespace {

// Box returns a count only when the lock is hidden and the sprite is not the locked one, so "+"
// for a stored 0 also shows that an empty ability is still unlocked.
TEST(AbilityBoxes, ShowLockCountOrPlusFromTheStoredCounts) {
    AbilityGame game(StillBoard(), {-1, 0, 1, 12, -2});
    EXPECT_EQ(game.Box(0), "locked");
    EXPECT_EQ(game.Box(1), "+");
    EXPECT_EQ(game.Box(2), "1");
    EXPECT_EQ(game.Box(3), "12");
    // Any negative count is locked.
    EXPECT_EQ(game.Box(4), "locked");
}

// One start of a level: stored is the ability's count before it, expected the count after it, and
// a negative expected means still locked.
struct UnlockCase {
    int level;
    int ability;
    int stored;
    bool lessonSeen;
    int expected;
};

class UnlockOnItsLevel : public ::testing::TestWithParam<UnlockCase> {};

// Constructing the game is the level start under test, so the gift has to be in the count straight
// afterwards. It adds to the uses in hand, and a locked -1 counts as none: 3 becomes 7, while both
// -1 and 0 become 4.
TEST_P(UnlockOnItsLevel, GivesFourUsesUntilTheLessonIsSeen) {
    const UnlockCase& c = GetParam();
    Counts counts{-1, -1, -1, -1, -1};
    counts[static_cast<std::size_t>(c.ability)] = c.stored;
    GameOptions options;
    options.level = c.level;
    // The lesson's number follows from the ability: ability 2 gives 11 + 2 * 2 = 15. Without this
    // key the lesson counts as unseen.
    if (c.lessonSeen)
        options
            .storedInts[UserSettings::Key(UserSettings::kTutorialSeenPrefix, 11 + 2 * c.ability)] =
            1;
    AbilityGame game(StillBoard(), counts, options);
    // Checked in the settings and on the box, since a gift could be stored without the box being
    // redrawn.
    EXPECT_EQ(game.Count(c.ability), c.expected);
    EXPECT_EQ(game.Box(c.ability), c.expected < 0 ? "locked" : std::to_string(c.expected));
    // No other ability is touched.
    for (int k = 0; k < AbilityController::kAbilityCount; ++k)
        EXPECT_EQ(game.Count(k), k == c.ability ? c.expected : -1) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, UnlockOnItsLevel,
    ::testing::Values(UnlockCase{21, 2, -1, false, 4},  // Candy Cane's first start of level 21
                      UnlockCase{21, 2, 3, false, 7},   // every start gives again
                      UnlockCase{21, 2, -1, true, -1},  // not once the lesson was seen
                      UnlockCase{20, 2, -1, false, -1}, UnlockCase{11, 0, -1, false, 4},
                      UnlockCase{14, 1, 0, false, 4}, UnlockCase{25, 3, -1, false, 4},
                      UnlockCase{30, 4, -1, false, 4}));

TEST(AbilityBoxes, ALockedBoxTellsItsLevelUntilClosed) {
    // A new game for each box starts the sound counts from zero, so exactly one click and one
    // closing sound belong to this box.
    for (int k = 0; k < AbilityController::kAbilityCount; ++k) {
        AbilityGame game(StillBoard(), {-1, -1, -1, -1, -1});
        game.PressBox(k);
        EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"UnlockAbilityInfoScreen"});
        EXPECT_EQ(game.abilities().unlockAbilityInfoText->text,
                  "Reach Level " +
                      std::to_string(Constants::AbilityUnlockLevels[static_cast<std::size_t>(k)]) +
                      " to unlock!");
        EXPECT_EQ(game.Selected(), -1);
        EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), 1);
        ASSERT_TRUE(game.Press("ButtonUnlockAbilityInfoClose"));
        EXPECT_TRUE(game.AbilityScreens().empty());
        EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::closePopup)), 1);
    }
    // Rainbow Lollipop's level, built from its parts.
    AbilityGame game(StillBoard(), {-1, -1, -1, -1, -1});
    // The loop takes its levels from Constants and would follow any change there; here the number
    // is written out.
    game.PressBox(3);
    EXPECT_EQ(game.abilities().unlockAbilityInfoText->text, "Reach Level 25 to unlock!");
}

TEST(AbilityBoxes, ABoxSelectsTogglesAndSwitches) {
    AbilityGame game(StillBoard(), {2, 2, 2, 2, 2});
    AbilityController& a = game.abilities();
    // Lists the abilities whose object is switched on, so comparing with a single index also
    // proves the other four are off.
    auto shown = [&](const AbilityController::PerAbility<platform::GameObject>& objects) {
        std::vector<int> out;
        for (int k = 0; k < AbilityController::kAbilityCount; ++k)
            if (objects[static_cast<std::size_t>(k)]->activeSelf())
                out.push_back(k);
        return out;
    };

    game.PressBox(1);
    EXPECT_EQ(game.Selected(), 1);
    EXPECT_TRUE(a.AbilityOverlay()->activeSelf());
    EXPECT_EQ(shown(a.abilityOverlayInfoScreens), std::vector<int>{1});
    EXPECT_EQ(shown(a.abilityBoxSelectAnimations), std::vector<int>{1});

    // Pressing another box moves the selection directly, and the hint and animation of box 1 have
    // to go off with it.
    game.PressBox(3);
    EXPECT_EQ(game.Selected(), 3);
    EXPECT_EQ(shown(a.abilityOverlayInfoScreens), std::vector<int>{3});
    EXPECT_EQ(shown(a.abilityBoxSelectAnimations), std::vector<int>{3});

    // A second press on the selected box cancels it and takes the overlay away too.
    game.PressBox(3);
    EXPECT_EQ(game.Selected(), -1);
    EXPECT_FALSE(a.AbilityOverlay()->activeSelf());
    EXPECT_TRUE(shown(a.abilityOverlayInfoScreens).empty());
    EXPECT_TRUE(shown(a.abilityBoxSelectAnimations).empty());
    // Selecting spends nothing.
    for (int k = 0; k < AbilityController::kAbilityCount; ++k)
        EXPECT_EQ(game.Count(k), 2);
    // One click per press: select, switch, cancel.
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), 3);
}

// Box 2 is the only one with a count of 0, so its press leads to the shop instead of a selection.
// The coins and watched videos are stored beforehand, to be recognised in the shop's texts as "77"
// and the 1 of "1/4".
TEST(AbilityBoxes, AnEmptyBoxOpensTheShopOfItsAbility) {
    GameOptions options;
    options.services = true;
    options.storedInts[UserSettings::kCoinCountKey] = 77;
    options.storedInts[UserSettings::kAbilityWatchedRVCountKey] = 1;
    AbilityGame game(StillBoard(), {2, 2, 0, 2, 2}, options);
    game.PressBox(2);
    AbilityController& a = game.abilities();
    EXPECT_EQ(game.AbilityScreens(), std::vector<std::string>{"MiniTransactionsScreen"});
    EXPECT_EQ(game.Selected(), -1);
    // The shop has one object and one video button image per ability; only those of the pressed
    // box may be on.
    for (int k = 0; k < AbilityController::kAbilityCount; ++k) {
        EXPECT_EQ(a.miniTransactionAbilities[static_cast<std::size_t>(k)]->activeSelf(), k == 2);
        EXPECT_EQ(a.miniTransactionVideoButtonImages[static_cast<std::size_t>(k)]->activeSelf(),
                  k == 2);
    }
    EXPECT_EQ(a.coinText->text, "77");
    EXPECT_EQ(a.miniTransactionBuyPriceText->text, "75");
    EXPECT_EQ(a.miniTransactionRVText->text, "1/4");
}

TEST(AbilityBoxes, PressedAfterTheLevelEndedOnlyClick) {
    for (GameState end : {GameState::Success, GameState::Over}) {
        // The counts cover usable, locked and empty boxes, which would otherwise select, show the
        // unlock message or open the shop.
        AbilityGame game(StillBoard(), {2, -1, 0, 2, 2});
        game.game().SetGameState(end);
        for (int k = 0; k < AbilityController::kAbilityCount; ++k)
            game.PressBox(k);
        EXPECT_EQ(game.Selected(), -1);
        EXPECT_TRUE(game.AbilityScreens().empty());
        // Five clicks prove that each press did reach its box and was turned down there.
        EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), 5);
    }
}

TEST(AbilityBoxes, TheLevelEndSkipButtonTakesTheTapOverThem) {
    AbilityGame game(StillBoard(), {2, 2, 2, 2, 2});
    game.screens().ActivateSkipButton();
    game.run().Tap(game.screens().skipButton->position().xy());
    EXPECT_TRUE(game.screens().SkipPressed());
    // A box clicks even when it does nothing else, so silence means that no box received the tap.
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), 0);
}

// Runs the same move twice, first without an ability as a baseline, then with a box pressed
// halfway through. Without the first run, a cotton candy that never spreads would pass the second
// unnoticed.
TEST(AbilityBoxes, PickedWhileTheBoardMovesItWaitsForTheNextTap) {
    BoardLayout layout = StillBoard();
    // A red pair to blast, and a cotton candy with cubes all round that spreads after a move.
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    SetCell(layout, 4, 4, "6");
    // Counts cotton candies by their code, 6; the layout starts with one.
    auto cottonCandies = [](const AbilityGame& game) {
        int n = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                n += game.CodeAt(r, c) == 6;
        return n;
    };

    // Left alone, the move ends with the cotton candy spreading.
    {
        AbilityGame game(layout, {2, 2, 2, 2, 2});
        game.Play(0, 0);
        EXPECT_EQ(cottonCandies(game), 2);
    }

    AbilityGame game(layout, {2, 2, 2, 2, 2});
    // The move is only started here, leaving time to press a box before it ends. The state check
    // makes sure the board is still moving, as otherwise the press would test nothing new.
    game.TapCell(0, 0);
    game.RunFor(0.2);
    ASSERT_EQ(game.State(), GameState::Animating);
    game.PressBox(0);
    ASSERT_TRUE(game.RunUntilSettled());
    // Nothing grows under a selected ability, and the selection waits.
    EXPECT_EQ(cottonCandies(game), 1);
    EXPECT_EQ(game.Selected(), 0);
    // Read after the blast has settled, so that the comparison below covers the ability's use
    // alone.
    const int moves = game.MovesLeft();
    // This tap spends the waiting ability: the selection clears and the count drops from 2 to 1,
    // with the moves unchanged.
    game.Play(6, 6);
    EXPECT_EQ(game.Selected(), -1);
    EXPECT_EQ(game.Count(0), 1);
    EXPECT_EQ(game.MovesLeft(), moves);
}

}  // namespace
}  // namespace bonbrio::testing
