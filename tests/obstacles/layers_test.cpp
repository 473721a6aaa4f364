// The layered blocks: macaron toppings counting down to the break, one strike per tapped
// group however many of its cubes touch the block, every direct hit counting, the coloured
// blocks answering only their colour, the windmill's five wings, and wrapped candy's two hits.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "obstacles/macaron.h"
#include "obstacles/obstacle_fixture.h"
#include "obstacles/obstacle_rules.h"
#include "obstacles/surprise_box.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"

namespace bonbrio::testing {
namespace {

// Wears down layered blocks hit by hit and checks how many layers are left. Hits come in two ways:
// Play taps a group beside the block, which gives one strike per group, and
// ObstacleRules::DestroyShape strikes the block itself, where each call counts. Parameterized
// tests repeat the same steps over block codes, group shapes and colours, while Stack and
// StackLevel feed a block one colour after another. Tests that expect a block to break keep a
// ShapeRef to it, as a raw pointer cannot tell that the piece is gone.
template <class T>
T* PieceAt(const GameFixture& game, int row, int column) {
    return dynamic_cast<T*>(game.grid().GetShape(row, column));
}

int Sound(GameSounds s) {
    return static_cast<int>(s);
}

// --- Macaron toppings -------------------------------------------------------------------

struct Countdown {
    int code;
    int toppings;
};

void PrintTo(const Countdown& c, std::ostream* os) {
    *os << "code " << c.code << " with " << c.toppings;
}

class ToppingCountdown : public ::testing::TestWithParam<Countdown> {};

// Runs the whole life of one macaron. With 4 toppings the loop checks 4, 3, 2, 1, hitting once
// after each check; the hit after the loop finds a bare macaron and breaks it, so c.toppings + 1
// hits are needed.
TEST_P(ToppingCountdown, EachHitTakesOneToppingAndTheHitAfterTheLastBreaksIt) {
    const Countdown c = GetParam();
    BoardLayout layout = BoardWithout({});
    SetCell(layout, 4, 4, std::to_string(c.code));
    layout.goals = {{c.code, 1}};
    GameFixture game(WithToppings(layout, {{4, 4, c.toppings}}));
    const ShapeRef ref = game.grid().GetShape(4, 4);
    auto* macaron = dynamic_cast<Macaron*>(ref.get());
    ASSERT_NE(macaron, nullptr);

    for (int left = c.toppings; left > 0; --left) {
        ASSERT_EQ(macaron->ToppingCount(), left);
        EXPECT_TRUE(macaron->toppingSR->gameObject()->activeSelf());
        EXPECT_EQ(macaron->toppingSR->sprite->path,
                  "Sprites/Blocks/" + MacaronToppingSpriteName(c.code, left));
        ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
        game.RunFor(0.1);
        ASSERT_TRUE(ref) << "broke with " << left << " toppings left";
        EXPECT_EQ(game.SoundCount(Sound(GameSounds::breakMacaron)), 0);
    }
    EXPECT_EQ(macaron->ToppingCount(), 0);
    EXPECT_FALSE(macaron->toppingSR->gameObject()->activeSelf()) << "a bare macaron shows none";
    EXPECT_EQ(game.Remaining(0), 1);

    ObstacleRules(game.grid()).DestroyShape(4, 4, 0.25f, 0, false);
    // Checked before any time passes: the cell is free while the macaron is still bursting, and
    // the goal is checked once the piece is gone.
    EXPECT_EQ(game.grid().GetPlaceStatus(4, 4), PlaceStatus::Empty) << "its cell empties at once";
    ASSERT_EQ(game.SoundCount(Sound(GameSounds::breakMacaron)), 1);
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, 0.25f) << "heard when it bursts";
    game.RunFor(1.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game.Remaining(0), 0) << "a broken macaron counts for its goal";
}

// 22 and 27 are coloured macarons. Direct hits take no notice of colour, so they count down just
// like the plain 14.
INSTANTIATE_TEST_SUITE_P(Macarons, ToppingCountdown,
                         ::testing::Values(Countdown{14, 4}, Countdown{14, 1}, Countdown{22, 3},
                                           Countdown{27, 2}));

TEST(MacaronToppings, TheLevelFileGivesThemAndAskingForMoreThanFourShowsFour) {
    BoardLayout layout = BoardWithout({});
    SetCell(layout, 1, 4, "22");
    SetCell(layout, 5, 5, "14");
    SetCell(layout, 6, 6, "14");
    SetCell(layout, 7, 7, "26");
    SetCell(layout, 2, 2, "0");  // an entry on a cube gives it nothing
    // Entries read row, column, toppings. 9 is cut to 4 and -2 is raised to 0, and of the two
    // entries for (7, 7) the first, with 1, wins over the later 4.
    GameFixture game(
        WithToppings(layout, {{1, 4, 3}, {5, 5, 9}, {6, 6, -2}, {7, 7, 1}, {7, 7, 4}, {2, 2, 3}}));
    EXPECT_EQ(PieceAt<Macaron>(game, 1, 4)->ToppingCount(), 3);
    EXPECT_EQ(PieceAt<Macaron>(game, 5, 5)->ToppingCount(), 4);
    EXPECT_EQ(PieceAt<Macaron>(game, 6, 6)->ToppingCount(), 0);
    EXPECT_EQ(PieceAt<Macaron>(game, 7, 7)->ToppingCount(), 1) << "the first entry for a cell";
    EXPECT_EQ(game.CodeAt(2, 2), 0);
}

// --- One strike per tapped group ----------------------------------------------------------

struct Wave {
    const char* name;
    std::string block;
    int toppings;
    std::vector<std::pair<int, int>> group;  // red cells around the block at (4, 4)
};

void PrintTo(const Wave& w, std::ostream* os) {
    *os << w.name;
}

class OneStrikePerGroup : public ::testing::TestWithParam<Wave> {};

// Tapping the first cell bursts the whole group. Several of its cubes touch the block, but they
// belong to one wave and take a single layer: a macaron with 3 toppings must end at 2, not at 1 or
// 0.
TEST_P(OneStrikePerGroup, ALayeredBlockLosesOneLayerHoweverManyCubesTouchIt) {
    const Wave& w = GetParam();
    BoardLayout layout = BoardWithout({0, 2});
    SetCell(layout, 4, 4, w.block);
    for (auto [r, c] : w.group)
        SetCell(layout, r, c, "2");
    GameFixture game(WithToppings(layout, {{4, 4, w.toppings}}));
    const ShapeRef block = game.grid().GetShape(4, 4);
    const int before = LayersLeft(block.get());
    // The block needs a layer to lose; a bare one would break instead of counting down.
    ASSERT_GT(before, 0);
    game.Play(w.group[0].first, w.group[0].second);
    ASSERT_TRUE(block);
    // A dying block can still exist for a moment, so the reference alone is not enough.
    EXPECT_FALSE(block->IsDying());
    EXPECT_EQ(LayersLeft(block.get()), before - 1);
}

// Two cubes of an L of three touch the block; three cubes of a U of five (which also makes a
// rocket) do.
const std::vector<std::pair<int, int>> kL{{4, 3}, {5, 3}, {5, 4}};
// The corners (5, 3) and (5, 5) touch the block only diagonally and serve to join the other cubes
// into one group.
const std::vector<std::pair<int, int>> kU{{4, 3}, {5, 3}, {5, 4}, {5, 5}, {4, 5}};

INSTANTIATE_TEST_SUITE_P(Layered, OneStrikePerGroup,
                         ::testing::Values(Wave{"MacaronTouchedTwice", "14", 3, kL},
                                           Wave{"MacaronTouchedThrice", "14", 3, kU},
                                           Wave{"RedMacaronTouchedThrice", "24", 1, kU},
                                           Wave{"WrappedCandyTouchedTwice", "56", 0, kL},
                                           Wave{"WrappedCandyTouchedThrice", "56", 0, kU}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneStrikePerGroup, TheNextGroupTakesTheNextLayerAndEveryDirectHitCounts) {
    BoardLayout layout = BoardWithout({0, 2});
    SetCell(layout, 4, 4, "14");
    for (auto [r, c] : kL)
        SetCell(layout, r, c, "2");
    // This pair meets the first group only diagonally, at (5, 4) and (4, 5), so it remains a group
    // of its own for the second tap.
    SetCell(layout, 4, 5, "2");
    SetCell(layout, 4, 6, "2");
    GameFixture game(WithToppings(layout, {{4, 4, 4}}));
    const ShapeRef ref = game.grid().GetShape(4, 4);
    auto* macaron = dynamic_cast<Macaron*>(ref.get());
    game.Play(4, 3);
    EXPECT_EQ(macaron->ToppingCount(), 3);
    game.Play(4, 5);
    EXPECT_EQ(macaron->ToppingCount(), 2) << "a second group is a second wave";
    // Boosters and abilities open no wave: two direct hits in a row both count.
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    EXPECT_EQ(macaron->ToppingCount(), 0);
    // The count has gone 4, 3, 2, 0, so this hit is the first that finds no topping, and it breaks
    // the macaron.
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    game.RunFor(1);
    EXPECT_FALSE(ref);
}

// --- Coloured blocks and the windmill, beside groups of every colour in turn -------------

// A board of pralines with the block at (4, 4) and, beside it on the left, a stack of
// horizontal pairs at columns 2-3 (bottom pair first); a tap at (4, 2) bursts the pair beside
// the block and the next one drops into its place. The last colour stands at (4, 5)-(4, 6).
struct Stack {
    GameFixture game;
    std::vector<int> colours;
    // With six colours, indexes 0 to 4 tap the stack and 5 taps the pair on the right. Go through
    // the indexes in order, since a tap at (4, 2) bursts whichever pair has dropped there.
    void TapNext(int index) {
        if (index < static_cast<int>(colours.size()) - 1)
            game.Play(4, 2);
        else
            game.Play(4, 5);
    }
};

// colours must have at least one entry, as back() is read. Row numbers grow upwards, so with six
// colours the first five fill rows 4 to 8 and the sixth goes to the right of the block.
std::string StackLevel(const std::string& block, int toppings, const std::vector<int>& colours) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, block);
    for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
        SetCell(layout, 4 + static_cast<int>(i), 2, std::to_string(colours[i]));
        SetCell(layout, 4 + static_cast<int>(i), 3, std::to_string(colours[i]));
    }
    SetCell(layout, 4, 5, std::to_string(colours.back()));
    SetCell(layout, 4, 6, std::to_string(colours.back()));
    return WithToppings(layout, {{4, 4, toppings}});
}

const std::vector<int> kAllColours{0, 1, 2, 3, 4, 5};

class ColouredBlock : public ::testing::TestWithParam<int> {};

TEST_P(ColouredBlock, AMacaronLosesAToppingOnlyToAGroupOfItsColour) {
    const int colour = GetParam();
    // Coloured macaron codes start at 22: colour 2 gives 24, the red one.
    Stack stack{GameFixture(StackLevel(std::to_string(22 + colour), 4, kAllColours)), kAllColours};
    auto* macaron = PieceAt<MacaronColored>(stack.game, 4, 4);
    ASSERT_NE(macaron, nullptr);
    int expected = 4;
    for (std::size_t i = 0; i < kAllColours.size(); ++i) {
        stack.TapNext(static_cast<int>(i));
        // For colour 2 the expected counts run 4, 4, 3, 3, 3, 3.
        expected -= kAllColours[i] == colour ? 1 : 0;
        EXPECT_EQ(macaron->ToppingCount(), expected) << "after the group of colour " << i;
    }
    // A pair scores 25 x 2 x 2 = 100, so 600 in all; a larger sum would mean that something
    // besides the pairs scored.
    EXPECT_EQ(stack.game.Score(), 6 * 25 * 2 * 2) << "six pairs, nothing else";
}

TEST_P(ColouredBlock, ASurpriseBoxOpensOnlyForAGroupOfItsColour) {
    const int colour = GetParam();
    // Coloured box codes start at 16, so colour 2 gives 18.
    Stack stack{GameFixture(StackLevel(std::to_string(16 + colour), 0, kAllColours)), kAllColours};
    GameFixture& game = stack.game;
    const ShapeRef box = game.grid().GetShape(4, 4);
    const std::array<int, 15> contents = SurpriseBox().surpriseTypeCodes;
    for (int i = 0; i < static_cast<int>(kAllColours.size()); ++i) {
        // Colours before the box's own are played out in full and must leave the same box in the
        // cell. The loop ends at the first match, as the box is then gone.
        if (kAllColours[i] < colour) {
            stack.TapNext(i);
            ASSERT_EQ(game.grid().GetShape(4, 4), box.get()) << "opened by colour " << i;
            continue;
        }
        // Read the new piece as it takes the cell, before the move's end can change it.
        game.TapCell(4, i < 5 ? 2 : 5);
        ASSERT_TRUE(game.run().RunUntil([&] { return game.grid().GetShape(4, 4) != box.get(); }, 1))
            << "still closed after the group of its colour";
        const int code = game.CodeAt(4, 4);
        EXPECT_NE(std::find(contents.begin(), contents.end(), code), contents.end()) << code;
        game.RunUntilSettled();
        EXPECT_FALSE(box);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryColour, ColouredBlock, ::testing::Range(0, 6));

// Wing indexes stand for colours: 0 blue, 1 green, 2 orange, 3 purple, 4 red; yellow has none. A
// colour that comes again changes nothing, and the five different ones together break the
// windmill.
TEST(Windmill, ShowsAWingPerGroupColourSpinsForEachNewOneAndBreaksWithTheFifth) {
    // Beside it in turn: yellow, blue, green, blue again, orange, purple, and red last, from
    // below.
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "15");
    const int stack[] = {0, 1, 3, 1, 5};
    for (int i = 0; i < 5; ++i) {
        SetCell(layout, 4 + i, 2, std::to_string(stack[i]));
        SetCell(layout, 4 + i, 3, std::to_string(stack[i]));
    }
    SetCell(layout, 4, 5, "4");
    SetCell(layout, 4, 6, "4");
    // The red pair stands in the windmill's own column, below it, so bursting it strikes from a
    // third side.
    SetCell(layout, 3, 4, "2");
    SetCell(layout, 2, 4, "2");
    layout.goals = {{kWindmillCode, 1}};
    GameFixture game(layout);
    const ShapeRef ref = game.grid().GetShape(4, 4);
    auto* windmill = dynamic_cast<Windmill*>(ref.get());
    ASSERT_NE(windmill, nullptr);
    platform::GameObject* body = windmill->gameObject();
    EXPECT_TRUE(windmill->ShownWings().empty()) << "every wing hidden at the start";

    struct Step {
        int row, column;
        std::vector<int> wings;
        // A running total, and the rotation adds up in the same way: after three new wings it is 3
        // x -3600 = -10800 degrees, not wrapped to a single turn.
        int spins;
    };
    const Step steps[] = {
        {4, 2, {}, 0},            // yellow: nothing at all
        {4, 2, {0}, 1},           // blue
        {4, 2, {0, 1}, 2},        // green
        {4, 2, {0, 1}, 2},        // blue again: already shown
        {4, 2, {0, 1, 2}, 3},     // orange
        {4, 5, {0, 1, 2, 3}, 4},  // purple
    };
    for (const Step& s : steps) {
        game.Play(s.row, s.column);
        ASSERT_TRUE(ref);
        EXPECT_EQ(windmill->ShownWings(), s.wings);
        EXPECT_EQ(game.SoundCount(Sound(GameSounds::windMill)), s.spins);
        // Ten full turns, a quarter turn a frame, for every new wing.
        EXPECT_FLOAT_EQ(body->localRotation(), -3600.0f * static_cast<float>(s.spins));
    }
    EXPECT_EQ(game.grid().GetPlaceStatus(4, 4), PlaceStatus::Occupied);
    // Four wings show and one is missing. A direct hit must not count as the fifth, so the
    // windmill and its four wings stay.
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0, 0, false);
    EXPECT_TRUE(ref) << "a direct hit leaves a windmill alone";
    EXPECT_EQ(windmill->ShownWings().size(), 4u);

    game.Play(3, 4);  // red, from below
    EXPECT_FALSE(ref) << "all five wings shown";
    EXPECT_EQ(game.Remaining(0), 0);
}

TEST(Windmill, AYellowGroupDoesNotEvenTurnIt) {
    BoardLayout layout = PralineBoard();
    SetCell(layout, 4, 4, "15");
    SetCell(layout, 4, 3, "0");
    SetCell(layout, 4, 2, "0");
    GameFixture game(layout);
    auto* windmill = PieceAt<Windmill>(game, 4, 4);
    game.TapCell(4, 3);
    // Every frame is looked at, because a brief turn that came back to 0 would not show in the
    // final state.
    for (int frame = 0; frame < 60; ++frame) {
        game.run().Step();
        ASSERT_FLOAT_EQ(windmill->gameObject()->localRotation(), 0) << "frame " << frame;
    }
    game.RunUntilSettled();
    EXPECT_TRUE(windmill->ShownWings().empty());
    EXPECT_EQ(game.SoundCount(Sound(GameSounds::windMill)), 0);
    EXPECT_EQ(game.Score(), 100);
}

// --- Wrapped candy --------------------------------------------------------------------------

TEST(WrappedCandy, TheFirstHitUnwrapsItAtOnceAndTheSecondBreaksIt) {
    BoardLayout layout = BoardWithout({0});
    SetCell(layout, 4, 4, "56");
    SetCell(layout, 4, 5, "0");
    SetCell(layout, 4, 6, "0");
    layout.goals = {{kWrappedCandyCode, 1}};
    GameFixture game(layout);
    const ShapeRef ref = game.grid().GetShape(4, 4);
    auto* candy = dynamic_cast<WrappedCandy*>(ref.get());
    ASSERT_TRUE(candy->IsWrapped());
    EXPECT_TRUE(candy->wrap->activeSelf());
    EXPECT_FALSE(candy->candy->activeSelf());

    game.Play(4, 5);  // a group beside it
    ASSERT_TRUE(ref);
    EXPECT_FALSE(candy->IsWrapped());
    EXPECT_TRUE(candy->candy->activeSelf());
    ASSERT_EQ(game.SoundCount(Sound(GameSounds::wrappedCandyUnwrap)), 1);
    // Unwrapping is not collecting: the goal still asks for 1 until the piece itself breaks.
    EXPECT_EQ(game.Remaining(0), 1);

    ObstacleRules(game.grid()).DestroyShape(4, 4, 0.4f, 0, false);  // a booster's hit
    EXPECT_EQ(game.grid().GetPlaceStatus(4, 4), PlaceStatus::Empty);
    ASSERT_EQ(game.SoundCount(Sound(GameSounds::wrappedCandyDestroy)), 1);
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, 0.4f);
    game.RunFor(1.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(game.Remaining(0), 0);
    // Still 1, so the breaking hit plays its own sound and does not repeat the unwrap.
    EXPECT_EQ(game.SoundCount(Sound(GameSounds::wrappedCandyUnwrap)), 1);
}

TEST(WrappedCandy, TheUnwrapIsHeardWithoutDelayEvenFromADelayedHit) {
    BoardLayout layout = BoardWithout({});
    SetCell(layout, 4, 4, "56");
    GameFixture game(layout);
    // A 0.7 second delay would hold back the sound of a break, but unwrapping ignores it, so the
    // sound is expected in this call with delay 0.
    ObstacleRules(game.grid()).DestroyShape(4, 4, 0.7f, 0, false);
    ASSERT_EQ(game.SoundCount(Sound(GameSounds::wrappedCandyUnwrap)), 1);
    EXPECT_FLOAT_EQ(game.Sounds().back().delay, 0);
}

}  // namespace
}  // namespace bonbrio::testing
