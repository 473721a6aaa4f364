// How long each kind of tap holds the board: the blast's destroy delay, the delay before
// pieces fall, whether a move is used, and the wait before the end of the tap (seen as the
// moment the colour-changing cube takes its new colour).

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "board/constants.h"
#include "board/game_sounds.h"
#include "platform/physics2d/collider2d.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// A yellow pair far from the taps keeps the board from shuffling; a yellow colour-changing
// cube in the top corner turns blue at the end of every tap that is not a miss.
BoardLayout Board(const std::function<void(BoardLayout&)>& setup) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 0, "0");
    SetCell(layout, 8, 1, "0");
    SetCell(layout, 8, 8, "50");
    layout.colorChanging = {51};
    setup(layout);
    return layout;
}

struct TimingCase {
    const char* name;
    std::function<void(BoardLayout&)> setup;
    int row, column;
    float destroyDelay;
    float changePositionDelay;
    bool moveUsed;
    double wait;          // < 0: the board is cleared, so the end of the tap is not watched
    int blastSound = -1;  // the group's own blast sound, heard at once; -1 for none
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class TapTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TapTiming, DelaysMoveAndWaitFollowTheTappedPiece) {
    const TimingCase& c = GetParam();
    GameFixture game(Board(c.setup));
    game.RunFor(0.5);
    ASSERT_EQ(game.CodeAt(8, 8), 50);
    // Followed wherever it falls.
    const ShapeRef watched = game.grid().GetShape(8, 8);
    const int moves = game.MovesLeft();

    const double tapped = game.PressCell(c.row, c.column);
    EXPECT_EQ(game.State(), GameState::Animating);
    EXPECT_FLOAT_EQ(game.game().DestroyDelay(), c.destroyDelay);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), c.changePositionDelay);
    EXPECT_EQ(game.MovesLeft(), c.moveUsed ? moves - 1 : moves);
    std::vector<int> blastSounds;
    for (const auto& r : game.Sounds())
        if (r.at >= tapped && r.sound >= static_cast<int>(GameSounds::destroyBlock2) &&
            r.sound <= static_cast<int>(GameSounds::destroyBlock4)) {
            blastSounds.push_back(r.sound);
            EXPECT_FLOAT_EQ(r.delay, 0);
        }
    EXPECT_EQ(blastSounds, c.blastSound < 0 ? std::vector<int>{} : std::vector<int>{c.blastSound});

    if (c.wait >= 0) {
        double changed = -1;
        game.run().RunUntil(
            [&] {
                if (changed < 0 && watched && watched->GeneralTypeCode() == 51)
                    changed = game.Time();
                return changed >= 0;
            },
            5);
        ASSERT_GE(changed, 0) << "the end of the tap never came";
        EXPECT_GE(changed - tapped, c.wait - 1e-6);
        // Frames are 1/60 s, so a wait ends in the frame that reaches it or the next.
        EXPECT_LT(changed - tapped, c.wait + 2 * kFrame);
    }
    EXPECT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(game.State(), GameState::None);
}

void Row0(BoardLayout& s, int count, const std::string& token) {
    for (int c = 0; c < count; ++c)
        SetCell(s, 0, c, token);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapTiming,
    ::testing::Values(
        TimingCase{"GroupOfTwo", [](BoardLayout& s) { Row0(s, 2, "2"); }, 0, 0, 0, 0.3f, true, 0.7,
                   static_cast<int>(GameSounds::destroyBlock2)},
        TimingCase{"GroupOfThree", [](BoardLayout& s) { Row0(s, 3, "2"); }, 0, 0, 0, 0.3f, true,
                   0.7, static_cast<int>(GameSounds::destroyBlock3)},
        TimingCase{"GroupOfFour", [](BoardLayout& s) { Row0(s, 4, "2"); }, 0, 0, 0, 0.3f, true, 0.7,
                   static_cast<int>(GameSounds::destroyBlock4)},
        TimingCase{"GroupOfFive", [](BoardLayout& s) { Row0(s, 5, "0"); }, 0, 0, 0, 0.5f, true,
                   0.9},
        TimingCase{"SingleRocket", [](BoardLayout& s) { SetCell(s, 0, 0, "29"); }, 0, 0, 1.9f, 1.9f,
                   true, 2.3},
        TimingCase{"SingleBomb", [](BoardLayout& s) { SetCell(s, 0, 0, "30"); }, 0, 0, 1.3f, 1.3f,
                   true, 1.7},
        TimingCase{"SingleColourClearer", [](BoardLayout& s) { SetCell(s, 0, 0, "32"); }, 0, 0,
                   1.55f, 1.55f, true, 1.95},
        TimingCase{"RocketInABoosterGroup",
                   [](BoardLayout& s) {
                       SetCell(s, 0, 0, "29");
                       SetCell(s, 0, 1, "28");
                   },
                   0, 0, 1.9f, 1.9f, true, 2.3},
        TimingCase{"TwoColourClearers",
                   [](BoardLayout& s) {
                       SetCell(s, 0, 0, "32");
                       SetCell(s, 0, 1, "33");
                   },
                   0, 0, 2.24f, 2.24f, true, -1},
        TimingCase{"Toy", [](BoardLayout& s) { SetCell(s, 4, 4, "40"); }, 4, 4, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST(TapTimingMiss, ShakesUsesNoMoveAndKeepsDelaysGrowthAndColours) {
    BoardLayout layout = Board([](BoardLayout& s) { Row0(s, 3, "2"); });
    SetCell(layout, 4, 4, "6");  // cotton candy, which grows after every move
    GameFixture game(layout);
    game.RunFor(0.5);
    game.Play(0, 0);
    ASSERT_EQ(game.CodeAt(8, 8), 51);
    const int moves = game.MovesLeft();
    const std::string before = game.Board();
    const int shakes = game.SoundCount(static_cast<int>(GameSounds::shakeBlock));

    // A lone cube: no group holds it.
    game.PressCell(6, 6);
    EXPECT_FLOAT_EQ(game.game().DestroyDelay(), 0);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 0.3f);
    EXPECT_FALSE(game.grid().CreateNewCottonCandy());
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::shakeBlock)), shakes + 1);
    EXPECT_TRUE(game.RunUntilSettled());
    game.RunFor(1);
    EXPECT_EQ(game.MovesLeft(), moves);
    EXPECT_EQ(game.Board(), before) << "a miss changes no colour and grows nothing";
    EXPECT_EQ(game.State(), GameState::None);
}

// A tap reaches the board only in the None state, only where no screen element is under the
// pointer, and never through the tutorial's overlay.
struct IgnoredTapCase {
    const char* name;
    std::function<void(GameFixture&)> cover;
    friend void PrintTo(const IgnoredTapCase& c, std::ostream* os) { *os << c.name; }
};

class IgnoredTap : public ::testing::TestWithParam<IgnoredTapCase> {};

TEST_P(IgnoredTap, BlastsNothingAndUsesNoMove) {
    GameFixture game(Board([](BoardLayout& s) { Row0(s, 3, "2"); }));
    game.RunFor(0.5);
    GetParam().cover(game);
    const std::string before = game.Board();
    const int moves = game.MovesLeft();
    const GameState state = game.State();
    game.PressCell(0, 0);
    EXPECT_EQ(game.State(), state);
    game.RunFor(1.5);
    EXPECT_EQ(game.MovesLeft(), moves);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.Board(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IgnoredTap,
    ::testing::Values(
        IgnoredTapCase{"TutorialOverlay",
                       [](GameFixture& game) {
                           platform::GameObject* o = game.world().CreateObject("Overlay");
                           o->SetTag("TutorialOverlay");
                           const platform::Vec3 at = Constants::GetBoardPosition(0, 0);
                           o->SetPosition({at.x, at.y, at.z - 1});
                           o->AddComponent<platform::BoxCollider2D>()->size = {20, 20};
                       }},
        IgnoredTapCase{"ScreenElement",
                       [](GameFixture& game) { game.screens().outOfMovesScreen->SetActive(true); }},
        IgnoredTapCase{"LevelWon",
                       [](GameFixture& game) { game.game().SetGameState(GameState::Success); }},
        IgnoredTapCase{"OutOfMoves",
                       [](GameFixture& game) { game.game().SetGameState(GameState::Over); }}),
    [](const ::testing::TestParamInfo<IgnoredTapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace bonbrio::testing
