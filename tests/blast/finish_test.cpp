// Closing a level: left-over moves become boosters worth 2500 points each (all bombs or all
// rockets) that then fire, the level-complete animation plays and the success screen opens
// with the result stored; running out of moves opens the offer of more moves instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "board/game_sounds.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

bool Showing(const GameFixture& game, const std::string& screen) {
    const auto shown = game.Screens();
    return std::find(shown.begin(), shown.end(), screen) != shown.end();
}

// A red pair that meets the level's only goal, and a yellow pair far away.
BoardLayout WinningPair(int moves) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 0, 0, "2");
    SetCell(layout, 0, 1, "2");
    SetCell(layout, 1, 1, "3");  // the pattern has red above the pair's second cube
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.goals = {{2, 2}};
    layout.moves = moves;
    return layout;
}

int SoundsSince(const GameFixture& game, GameSounds sound, double since) {
    int n = 0;
    for (const auto& r : game.Sounds())
        n += r.sound == static_cast<int>(sound) && r.at >= since;
    return n;
}

// Runs until the success screen opens; returns when the level was won and when it opened.
std::pair<double, double> PlayToSuccess(GameFixture& game, bool pressSkip = false) {
    game.TapCell(0, 0);
    double won = -1, opened = -1;
    game.run().RunUntil(
        [&] {
            if (won < 0 && game.State() == GameState::Success) {
                won = game.Time();
                if (pressSkip) {
                    EXPECT_TRUE(game.Press("ButtonSkip"));
                }
            }
            if (opened < 0 && Showing(game, "SuccessScreen"))
                opened = game.Time();
            return opened >= 0;
        },
        30);
    EXPECT_GE(won, 0);
    EXPECT_GE(opened, 0);
    return {won, opened};
}

TEST(LevelSuccess, WonOnTheLastMoveGoesStraightToTheFireworks) {
    GameFixture game(WinningPair(1));
    const auto [won, opened] = PlayToSuccess(game);
    // The last blast settles (0.3 + 0.4 s), then the 3 s level-complete animation.
    EXPECT_NEAR(opened - won, 0.7 + 3.0, 2 * kFrame);
    EXPECT_EQ(SoundsSince(game, GameSounds::createBomb, won) +
                  SoundsSince(game, GameSounds::createRocket, won),
              0)
        << "no move left, no booster";
    EXPECT_EQ(SoundsSince(game, GameSounds::gameSuccessFireworks, won), 1);
    EXPECT_EQ(game.Score(), 100);
    EXPECT_FALSE(Showing(game, "OutOfMovesScreen"));
    EXPECT_EQ(game.State(), GameState::Success);
}

TEST(LevelSuccess, EachLeftOverMoveAdds2500PointsBeforeTheBoostersFire) {
    GameFixture game(WinningPair(5));
    std::vector<int> scores{game.Score()};
    game.TapCell(0, 0);
    game.run().RunUntil(
        [&] {
            if (game.Score() != scores.back())
                scores.push_back(game.Score());
            return Showing(game, "SuccessScreen");
        },
        30);
    ASSERT_GE(scores.size(), 6u);
    EXPECT_EQ(std::vector<int>(scores.begin(), scores.begin() + 5),
              (std::vector<int>{0, 100, 2600, 5100, 7600}));
    // The last one is placed in the frame the boosters start to fire.
    EXPECT_GE(scores[5], 10100);
    // Every left-over move flies to its cell with its own sound, a tenth of a second late.
    int flights = 0;
    for (const auto& r : game.Sounds())
        if (r.sound == static_cast<int>(GameSounds::createRemainingMoveBooster)) {
            ++flights;
            EXPECT_FLOAT_EQ(r.delay, 0.1f);
        }
    EXPECT_EQ(flights, 4);
    EXPECT_GT(game.Score(), 10100) << "the boosters' own blasts score too";
    EXPECT_EQ(game.MovesLeft(), 0);
    EXPECT_EQ(game.game().movesText->text, "0");
    EXPECT_FALSE(Showing(game, "OutOfMovesScreen"));
}

// A score near the top of the int range (a long run of big blasts) stays at the top: it never
// wraps negative, the stars stay at three and the stored best score is the top too.
TEST(LevelSuccess, AScorePastTheLargestIntStopsThereAndKeepsItsStars) {
    GameFixture game(WinningPair(5));
    game.game().AddScore(INT_MAX - 3000);
    EXPECT_EQ(game.game().StarCount(), 3);
    std::vector<int> scores{game.Score()};
    game.TapCell(0, 0);
    game.run().RunUntil(
        [&] {
            if (game.Score() != scores.back())
                scores.push_back(game.Score());
            return Showing(game, "SuccessScreen");
        },
        30);
    ASSERT_GE(scores.size(), 3u);
    EXPECT_EQ(scores[1], INT_MAX - 2900) << "the pair's 100 points still count";
    EXPECT_EQ(scores.back(), INT_MAX);
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end())) << "never wraps";
    EXPECT_EQ(game.game().StarCount(), 3);
    EXPECT_EQ(game.settings().GetLevelHighscore(3), INT_MAX);
    EXPECT_EQ(game.settings().GetNumberOfStars(3), 3);
}

TEST(LevelSuccess, TheBoostersOfOneFinishAreAllBombsOrAllRockets) {
    int bombFinishes = 0, rocketFinishes = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        GameOptions options;
        options.seed = seed;
        GameFixture game(WinningPair(4), options);
        const auto [won, opened] = PlayToSuccess(game);
        const int bombs = SoundsSince(game, GameSounds::createBomb, won);
        const int rockets = SoundsSince(game, GameSounds::createRocket, won);
        EXPECT_EQ(bombs + rockets, 3) << "seed " << seed;
        EXPECT_TRUE(bombs == 0 || rockets == 0) << "seed " << seed;
        bombFinishes += bombs > 0;
        rocketFinishes += rockets > 0;
    }
    EXPECT_GT(bombFinishes, 0);
    EXPECT_GT(rocketFinishes, 0);
}

TEST(LevelSuccess, SkipFiresEverythingAtOnceAndOpensTheScreenSooner) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameOptions options;
        options.seed = seed;
        GameFixture game(WinningPair(4), options);
        const auto [won, opened] = PlayToSuccess(game, true);
        const bool bombs = SoundsSince(game, GameSounds::createBomb, won) > 0;
        const double between = bombs ? 0.6 : 1.6;
        EXPECT_NEAR(opened - won, 0.7 + between + 3.0, 2 * kFrame) << "seed " << seed;
        EXPECT_TRUE(game.screens().SkipPressed());
        EXPECT_FALSE(game.screens().skipButton->activeSelf());
        EXPECT_EQ(game.MovesLeft(), 0);
    }
}

TEST(LevelSuccess, TheSuccessScreenShowsAndTheResultIsStored) {
    GameOptions options;
    options.storedInts = {{"active_level", 3}};
    GameFixture game(WinningPair(3), options);
    PlayToSuccess(game);
    const int stars = game.game().StarCount();
    EXPECT_EQ(game.screens().successScreenLevelText->text, "Level 3");
    EXPECT_EQ(game.screens().successScreenScoreText->text, std::to_string(game.Score()));
    EXPECT_EQ(game.settings().GetNumberOfStars(3), stars);
    EXPECT_EQ(game.settings().GetLevelHighscore(3), game.Score());
    EXPECT_EQ(game.settings().GetActiveLevel(), 4);
    EXPECT_EQ(game.settings().GetNumberOfChestStars(), stars);
    // The stars are put one by one, half a second apart.
    game.RunFor(0.5 + 0.5 * stars + 0.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.screens().successScreenStars[i]->activeSelf(), i < stars) << i;
}

TEST(LevelSuccess, WithNoCellToTakeTheLeftOverMovesStayAndTheLevelStillEnds) {
    // Only the pair's cells exist; the refill brings pralines, which no move may replace.
    BoardLayout layout;
    layout.rows.fill("# # # # # # # # #");
    layout.rows[8] = "2 2 # # # # # # #";
    layout.goals = {{2, 2}};
    layout.moves = 5;
    layout.refill = {7};
    platform::LogCapture log;
    GameFixture game(layout);
    PlayToSuccess(game);
    EXPECT_EQ(game.Score(), 100);
    EXPECT_EQ(game.MovesLeft(), 4);
    EXPECT_TRUE(log.Contains("no cell left for a remaining move"));
}

TEST(LevelSuccess, AWindmillACagedCubeOrAToyIsNeverTurnedIntoABooster) {
    // One plain cube is the only cell a left-over move may take, so every booster lands on
    // it; the others stand on rows and columns of their own, out of the boosters' reach.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        BoardLayout layout;
        layout.rows.fill("# # # # # # # # #");
        layout.rows[8 - 6] = "# # # # # # 15 # #";
        layout.rows[8 - 4] = "# # 1c # # # # # #";
        layout.rows[8 - 2] = "# # # # # # # # 3";
        layout.rows[8 - 1] = "# # # # 40 # # # #";
        layout.rows[8 - 0] = "2 2 # # 7 # # # #";  // the toy stands on a praline
        layout.goals = {{2, 2}};
        layout.moves = 4;
        layout.refill = {7};
        GameOptions options;
        options.seed = seed;
        GameFixture game(layout, options);
        const ShapeRef windmill = game.grid().GetShape(6, 6);
        const ShapeRef caged = game.grid().GetShape(4, 2);
        const ShapeRef toy = game.grid().GetShape(1, 4);
        const ShapeRef cube = game.grid().GetShape(2, 8);
        const auto [won, opened] = PlayToSuccess(game);
        EXPECT_EQ(SoundsSince(game, GameSounds::createBomb, won) +
                      SoundsSince(game, GameSounds::createRocket, won),
                  3)
            << "seed " << seed;
        EXPECT_EQ(game.MovesLeft(), 0) << "seed " << seed;
        EXPECT_FALSE(cube) << "seed " << seed;
        EXPECT_EQ(game.grid().GetShape(6, 6), windmill.get()) << "seed " << seed;
        EXPECT_EQ(game.grid().GetShape(4, 2), caged.get()) << "seed " << seed;
        EXPECT_TRUE(game.grid().HasCage(4, 2)) << "seed " << seed;
        EXPECT_EQ(game.grid().GetShape(1, 4), toy.get()) << "seed " << seed;
    }
}

TEST(OutOfMoves, TheOfferOpensAndFiveMovesForCoinsResumePlay) {
    BoardLayout layout = WinningPair(1);
    layout.goals = {{2, 99}};
    GameOptions options;
    options.storedInts = {{"coin_count", 30}};
    GameFixture game(layout, options);
    game.Play(0, 0);
    game.RunFor(0.5);
    EXPECT_EQ(game.State(), GameState::Over);
    EXPECT_EQ(game.Screens(), std::vector<std::string>{"OutOfMovesScreen"});
    EXPECT_TRUE(game.game().girlSkeletonSadAnim->gameObject()->activeSelf());
    auto* analytics = dynamic_cast<platform::RecordingAnalytics*>(&platform::Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->Count(platform::AnalyticsKind::LevelFail, "Level_3"), 1);
    EXPECT_EQ(analytics->Count(platform::AnalyticsKind::LevelStart, "Level_3"), 1);
    // The sad pose plays once, then the character is back to idle.
    platform::AnimationPlayer* idle = game.game().girlSkeletonIdleHappyAnim.get();
    EXPECT_FALSE(idle->gameObject()->activeSelf());
    game.run().RunUntil([&] { return idle->gameObject()->activeSelf(); }, 10);
    EXPECT_FALSE(game.game().girlSkeletonSadAnim->gameObject()->activeSelf());
    EXPECT_EQ(idle->CurrentAnimationName(), "Idle");

    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    EXPECT_EQ(game.settings().GetCoinCount(), 5);
    EXPECT_EQ(game.MovesLeft(), 5);
    EXPECT_EQ(game.game().movesText->text, "5");
    EXPECT_EQ(game.State(), GameState::None);
    game.RunFor(1);
    EXPECT_TRUE(game.Screens().empty());

    // After a coin continue the next game over goes to the fail screen.
    for (int move = 0; move < 5; ++move) {
        const auto& groups = game.game().AllMatches();
        ASSERT_FALSE(groups.empty());
        game.Play(static_cast<int>(groups[0][0].x), static_cast<int>(groups[0][0].y));
    }
    game.RunFor(1);
    EXPECT_EQ(game.Screens(), std::vector<std::string>{"FailScreen"});
}

TEST(OutOfMoves, NoTapIsTakenBetweenTheLastMoveAndTheLevelsEnd) {
    BoardLayout layout = WinningPair(1);
    layout.goals = {{2, 99}};
    GameFixture game(layout);
    const double tapped = game.PressCell(8, 7);  // no goal piece: nothing flies
    // The tap is over well before the move count looks at the moves left, 1 s after the tap.
    game.run().RunUntil([&] { return game.State() != GameState::Animating; }, 5);
    ASSERT_EQ(game.State(), GameState::None);
    ASSERT_LT(game.Time() - tapped, 0.95);
    ASSERT_EQ(game.MovesLeft(), 0);
    const int score = game.Score();
    game.PressCell(0, 0);
    EXPECT_EQ(game.State(), GameState::None);
    EXPECT_EQ(game.MovesLeft(), 0);
    game.RunFor(3);
    EXPECT_EQ(game.Score(), score);
    EXPECT_EQ(game.game().movesText->text, "0");
    EXPECT_EQ(game.State(), GameState::Over);
    auto* analytics = dynamic_cast<platform::RecordingAnalytics*>(&platform::Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->Count(platform::AnalyticsKind::LevelFail, "Level_3"), 1);
}

TEST(OutOfMoves, TheLastTwoMovesPlayedQuicklyEndTheLevelOnce) {
    BoardLayout layout = WinningPair(2);
    layout.goals = {{2, 99}};
    SetCell(layout, 4, 4, "0");
    SetCell(layout, 4, 5, "0");
    GameFixture game(layout);
    game.PressCell(8, 7);
    game.run().RunUntil([&] { return game.State() != GameState::Animating; }, 5);
    ASSERT_EQ(game.State(), GameState::None);
    // The first move's count looks at the moves left while the second move still plays.
    game.PressCell(4, 4);
    ASSERT_EQ(game.MovesLeft(), 0);
    game.RunFor(5);
    EXPECT_EQ(game.State(), GameState::Over);
    auto* analytics = dynamic_cast<platform::RecordingAnalytics*>(&platform::Analytics());
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->Count(platform::AnalyticsKind::LevelFail, "Level_3"), 1);
    EXPECT_EQ(game.Screens(), std::vector<std::string>{"OutOfMovesScreen"});
}

// A tap counts one move down from whatever count it finds, granted moves included: never
// below none left and never round to a high count.
struct CountCase {
    const char* name;
    int from;
    int after;
    bool over;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class MoveCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(MoveCount, ATapCountsDownToNoneAndNeverWrapsRound) {
    const CountCase& c = GetParam();
    BoardLayout layout = WinningPair(20);
    layout.goals = {{2, 99}};
    GameFixture game(layout);
    game.game().KeepPlayingMoreMoves(c.from);
    game.Play(8, 7);  // no goal piece: nothing flies
    game.RunFor(1);
    EXPECT_EQ(game.MovesLeft(), c.after);
    EXPECT_EQ(game.game().movesText->text, std::to_string(c.after));
    EXPECT_EQ(game.State(), c.over ? GameState::Over : GameState::None);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MoveCount,
    ::testing::Values(CountCase{"Lowest", std::numeric_limits<int>::min(), 0, true},
                      CountCase{"BelowNone", -1, 0, true}, CountCase{"None", 0, 0, true},
                      CountCase{"Last", 1, 0, true},
                      CountCase{"Highest", std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max() - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfMoves, TooFewCoinsTakeNothingAndTheOfferStays) {
    BoardLayout layout = WinningPair(1);
    layout.goals = {{2, 99}};
    GameOptions options;
    options.storedInts = {{"coin_count", 24}};
    GameFixture game(layout, options);
    game.Play(0, 0);
    game.RunFor(0.5);
    ASSERT_EQ(game.State(), GameState::Over);
    EXPECT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    game.RunFor(1);
    EXPECT_EQ(game.settings().GetCoinCount(), 24);
    EXPECT_EQ(game.State(), GameState::Over);
    // The coin store opens over the offer, which stays.
    EXPECT_EQ(game.Screens(), (std::vector<std::string>{"OutOfMovesScreen", "IAPScreen"}));
}

// The pop-up of a gain shows 0.3 s after it for 0.4 s; a gain whose turn comes while an
// earlier one is on show is not shown, one that comes as it ends is.
struct PopUpCase {
    const char* name;
    double gap;  // seconds between the two gains
    const char* shown;
    friend void PrintTo(const PopUpCase& c, std::ostream* os) { *os << c.name; }
};

class PointsPopUp : public ::testing::TestWithParam<PopUpCase> {};

TEST_P(PointsPopUp, TheSecondGainShowsOnlyOnceTheFirstHasGone) {
    const PopUpCase& c = GetParam();
    GameFixture game(WinningPair(20));
    game.RunFor(1);
    platform::Text* text = game.game().pointAnimText.get();
    game.game().ReArrangeBoard({{8, 7}}, false, 0);  // 25 points
    game.RunFor(c.gap);
    game.game().ReArrangeBoard({{8, 7}, {8, 8}}, false, 0);  // 100 points
    game.RunFor(0.3 + 2 * kFrame);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_EQ(game.Score(), 125);
}

INSTANTIATE_TEST_SUITE_P(Table, PointsPopUp,
                         ::testing::Values(PopUpCase{"WhileTheFirstShows", 0.3, "+25"},
                                           PopUpCase{"AsTheFirstEnds", 0.4, "+100"},
                                           PopUpCase{"Later", 0.6, "+100"}),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace bonbrio::testing
