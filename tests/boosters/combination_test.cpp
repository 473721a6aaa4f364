// Touching boosters fire one combined effect chosen by what the group holds; the group itself
// goes without firing. The two-colour-clearer effect clears the board ring by ring.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/block_catalogue.h"
#include "board/game_sounds.h"
#include "boosters/booster_fixture.h"

namespace bonbrio::testing {
namespace {

enum class Effect {
    None,
    ExpandingSquare,
    YellowToBombs,
    YellowToRockets,
    BlueToBombs,
    BigBomb,
    TripleRocket,
    Cross,
    Unknown,
};

const char* Name(Effect e) {
    static const char* names[] = {
        "None",    "ExpandingSquare", "YellowToBombs", "YellowToRockets", "BlueToBombs",
        "BigBomb", "TripleRocket",    "Cross",         "Unknown"};
    return names[static_cast<int>(e)];
}

// Yellow cubes, apart from each other and from every group of the table: only a conversion of
// yellow changes them.
const Cells kYellow{{0, 0}, {0, 8}, {8, 4}};

// Names the effect from what the board shows right after the call.
Effect Observe(const GameFixture& game, const Cells& group, Cell tapped, const Cells& blue,
               const Cells& list, float animTime) {
    const auto [r, c] = tapped;
    auto all = [&](const Cells& cells, auto test) {
        return std::all_of(cells.begin(), cells.end(), [&](const Cell& cell) {
            return test(game.CodeAt(cell.first, cell.second));
        });
    };
    auto bombOrGone = [](int code) { return code == kBombCode || code == -1; };
    auto rocketOrGone = [](int code) {
        return code == kHorizontalRocketCode || code == kVerticalRocketCode || code == -1;
    };
    if (animTime > 0 && list == AllCells())
        return Effect::ExpandingSquare;
    if (all(kYellow - group, bombOrGone) &&
        !all(kYellow - group, [](int code) { return code == -1; }))
        return Effect::YellowToBombs;
    if (all(kYellow - group, rocketOrGone) &&
        !all(kYellow - group, [](int code) { return code == -1; }))
        return Effect::YellowToRockets;
    if (all(blue - group, bombOrGone) && !all(blue - group, [](int code) { return code == -1; }))
        return Effect::BlueToBombs;
    if (list == group + Square(r, c, 2))
        return Effect::BigBomb;
    // The side rockets' own cells go at once without being listed (the centre column's rocket
    // finds them empty); the side columns' own cells were listed by the centre row's rocket.
    const Cells lines = RowCells(r) + RowCells(r - 1) + RowCells(r + 1) + ColumnCells(c) +
                        ColumnCells(c - 1) + ColumnCells(c + 1);
    if (list == group + (lines - Cells({{r - 1, c}, {r + 1, c}})))
        return Effect::TripleRocket;
    if (list == group + RowCells(r) + ColumnCells(c))
        return Effect::Cross;
    if (list == group)
        return Effect::None;
    return Effect::Unknown;
}

struct ComboCase {
    const char* name;
    std::vector<const char*> group;  // codes along row 4 from column 2
    int tapped;                      // index into group
    Effect effect;
};

void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.name;
}

class Combination : public ::testing::TestWithParam<ComboCase> {};

TEST_P(Combination, WhatTheGroupHoldsPicksTheEffect) {
    const ComboCase& p = GetParam();
    BoardLayout layout = Quiet();
    for (const Cell& y : kYellow)
        SetCell(layout, y.first, y.second, "0");
    Cells group;
    for (std::size_t i = 0; i < p.group.size(); ++i) {
        SetCell(layout, 4, 2 + static_cast<int>(i), p.group[i]);
        group.insert({4, 2 + static_cast<int>(i)});
    }
    GameFixture game(layout);
    Cells blue;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (game.CodeAt(r, c) == 1)
                blue.insert({r, c});

    // The group as the board's own search found it, as a tap would use it.
    const CellList* found = nullptr;
    for (const CellList& g : game.game().AllBoosterMatches())
        if (AsSet(g) == group)
            found = &g;
    const CellList single{{4, 2}};
    if (p.group.size() == 1)
        found = &single;
    ASSERT_NE(found, nullptr) << "the boosters form one group";
    const Cell tapped{4, 2 + p.tapped};
    Booster* booster = BoosterAt(game, tapped.first, tapped.second);
    ASSERT_NE(booster, nullptr);

    float animTime = -1;
    const CellList list = Boosters().UseMultiBooster(*found, booster->BoostType(), tapped.first,
                                                     tapped.second, animTime);
    const Effect seen = Observe(game, group, tapped, blue, AsSet(list), animTime);
    EXPECT_EQ(Name(seen), Name(p.effect));
    EXPECT_FLOAT_EQ(animTime, p.effect == Effect::ExpandingSquare ? 2.24f : 0.0f);
    for (const Cell& cell : group)
        EXPECT_EQ(std::count(list.begin(), list.end(),
                             platform::Vec2(static_cast<float>(cell.first),
                                            static_cast<float>(cell.second))),
                  1)
            << "the group's cells, once each";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Combination,
    ::testing::Values(
        // Two or more colour clearers, whatever else.
        ComboCase{"TwoClearers", {"31", "32"}, 0, Effect::ExpandingSquare},
        ComboCase{
            "TwoClearersABombAndARocket", {"30", "31", "32", "29"}, 3, Effect::ExpandingSquare},
        // One colour clearer with a bomb: the clearer's colour turns into bombs.
        ComboCase{"YellowClearerAndBomb", {"31", "30"}, 0, Effect::YellowToBombs},
        ComboCase{"BlueClearerBombAndRocket", {"32", "30", "29"}, 0, Effect::BlueToBombs},
        // A tapped bomb or rocket lends its own colour, the first one.
        ComboCase{"BlueClearerAndTheBombTapped", {"32", "30"}, 1, Effect::YellowToBombs},
        // One colour clearer with rockets only.
        ComboCase{"YellowClearerAndRocket", {"31", "29"}, 0, Effect::YellowToRockets},
        ComboCase{"YellowClearerAndTwoRockets", {"28", "31", "29"}, 1, Effect::YellowToRockets},
        // No colour clearer.
        ComboCase{"TwoBombs", {"30", "30"}, 0, Effect::BigBomb},
        ComboCase{"TwoBombsAndThreeRockets", {"30", "29", "30", "28", "29"}, 2, Effect::BigBomb},
        ComboCase{"RocketAndBombTappedOnTheRocket", {"29", "30"}, 0, Effect::TripleRocket},
        ComboCase{"RocketAndBombTappedOnTheBomb", {"29", "30"}, 1, Effect::TripleRocket},
        ComboCase{"BombAndThreeRockets", {"28", "29", "30", "28"}, 0, Effect::TripleRocket},
        ComboCase{"TwoRockets", {"29", "28"}, 1, Effect::Cross},
        ComboCase{"ThreeRockets", {"29", "29", "28"}, 0, Effect::Cross},
        // Counts that make no combination: the group only goes.
        ComboCase{"OneRocket", {"29"}, 0, Effect::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct ComboSoundCase {
    const char* name;
    std::vector<const char*> group;  // codes along row 4 from column 2, the first one tapped
    Cells yellow;                    // yellow cubes a conversion turns into boosters
    std::vector<std::pair<GameSounds, float>> sounds;
    float changePositionDelay;  // kLeftAlone: the effect leaves the tap driver's value alone
};

constexpr float kLeftAlone = 7;

void PrintTo(const ComboSoundCase& c, std::ostream* os) {
    *os << c.name;
}

class CombinationFiring : public ::testing::TestWithParam<ComboSoundCase> {};

TEST_P(CombinationFiring, PlaysItsSoundsAndLeavesItsDropDelay) {
    const ComboSoundCase& p = GetParam();
    BoardLayout layout = Quiet();
    for (const Cell& y : p.yellow)
        SetCell(layout, y.first, y.second, "0");
    CellList group;
    for (std::size_t i = 0; i < p.group.size(); ++i) {
        SetCell(layout, 4, 2 + static_cast<int>(i), p.group[i]);
        group.emplace_back(4.0f, static_cast<float>(2 + i));
    }
    GameFixture game(layout);
    game.game().SetChangePositionDelay(kLeftAlone);
    const std::size_t before = game.Sounds().size();
    float animTime = 0;
    Boosters().UseMultiBooster(group, BoosterAt(game, 4, 2)->BoostType(), 4, 2, animTime);
    std::vector<std::pair<GameSounds, float>> heard;
    for (std::size_t i = before; i < game.Sounds().size(); ++i)
        heard.emplace_back(static_cast<GameSounds>(game.Sounds()[i].sound), game.Sounds()[i].delay);
    EXPECT_EQ(heard, p.sounds);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), p.changePositionDelay);
}

// Each converted cube: the spark's crackle, then the new booster's own sound.
std::vector<std::pair<GameSounds, float>> Converted(int cubes, GameSounds made) {
    std::vector<std::pair<GameSounds, float>> out;
    for (int i = 0; i < cubes; ++i) {
        out.emplace_back(GameSounds::createRemainingMoveBooster, 0.1f);
        out.emplace_back(made, 0.1f);
    }
    return out;
}

std::vector<std::pair<GameSounds, float>> Then(std::vector<std::pair<GameSounds, float>> a,
                                               GameSounds sound, float delay) {
    a.emplace_back(sound, delay);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CombinationFiring,
    ::testing::Values(
        ComboSoundCase{
            "ExpandingSquare", {"31", "32"}, {}, {{GameSounds::useDodecahedron, 0.6f}}, kLeftAlone},
        // Three bombs apart: only the first goes off now.
        ComboSoundCase{"ToBombs",
                       {"31", "30"},
                       kYellow,
                       Then(Converted(3, GameSounds::createBomb), GameSounds::useBomb, 0),
                       1.3f},
        ComboSoundCase{"ToRockets",
                       {"31", "29"},
                       {{0, 0}},
                       Then(Converted(1, GameSounds::createRocket), GameSounds::useRocket, 0),
                       1.25f},
        ComboSoundCase{"BigBomb", {"30", "30"}, {}, {{GameSounds::useBomb, 0}}, 1.3f},
        // Six sweeps without a launch: the last one's nine steps and the burst.
        ComboSoundCase{
            "TripleRocket", {"29", "30"}, {}, {{GameSounds::useRocket, 0}}, 9 * 0.05f + 0.3f},
        ComboSoundCase{"Cross", {"29", "28"}, {}, {{GameSounds::useRocket, 0}}, 1.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BigBomb, ClearsItsSquareAtOnceAndSetsOffTheBoostersInIt) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 2, "30");
    SetCell(layout, 4, 3, "30");
    SetCell(layout, 2, 0, "29c");  // caged: only the cage goes
    SetCell(layout, 6, 4, "28");   // the square's last cell: the rest of its column goes too
    GameFixture game(layout);
    DeathWatch watch(game);
    float animTime = 0;
    const CellList list =
        Boosters().UseMultiBooster({{4, 2}, {4, 3}}, BoosterType::Bomb, 4, 2, animTime);
    EXPECT_EQ(AsSet(list), (Square(4, 2, 2) + ColumnCells(4)) - Cells({{2, 0}, {6, 4}}));
    EXPECT_EQ(list.size(), AsSet(list).size()) << "each cell once";
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 1.3f);

    watch.Run(1.5);
    for (auto [r, c] : Square(4, 2, 2) - Cells({{4, 2}, {4, 3}, {2, 0}, {6, 4}})) {
        EXPECT_TRUE(At(watch.Burst(r, c), 0.3)) << r << ", " << c;
        EXPECT_TRUE(At(watch.Gone(r, c), 0.6)) << r << ", " << c;
    }
    EXPECT_TRUE(At(watch.CageGone(2, 0), 0));
    EXPECT_FALSE(watch.Gone(2, 0));
    ASSERT_NE(BoosterAt(game, 2, 0), nullptr);
    EXPECT_TRUE(BoosterAt(game, 2, 0)->IsBooster());
    // The rocket sweeps with its own launch.
    EXPECT_TRUE(At(watch.Burst(8, 4), 0.5 + 2 * 0.05));
    EXPECT_TRUE(At(watch.Burst(0, 4), 0.5 + 6 * 0.05));
}

TEST(ExpandingSquare, FromACornerReachesTheFarCornerInRingEight) {
    BoardLayout layout = Quiet();
    SetCell(layout, 0, 0, "32");
    SetCell(layout, 0, 1, "36");
    SetCell(layout, 5, 5, "29");  // ring 5
    SetCell(layout, 2, 6, "30");  // ring 6
    SetCell(layout, 7, 3, "33");  // ring 7
    GameFixture game(layout);
    const CellList group{{0, 0}, {0, 1}};
    DeathWatch watch(game);
    const std::size_t soundsBefore = game.Sounds().size();
    float animTime = 0;
    const CellList list =
        Boosters().UseMultiBooster(group, BoosterType::DestroyAType, 0, 0, animTime);
    EXPECT_FLOAT_EQ(animTime, 2.24f);
    EXPECT_EQ(AsSet(list), AllCells());
    EXPECT_EQ(list.size(), 81u) << "each cell once";

    // Ring c bursts at 0.5 + 0.1 (c - 1) s; the pieces swell for the half second before.
    watch.Run(1.19);
    const IShape* farCorner = game.grid().GetShape(8, 8);
    ASSERT_NE(farCorner, nullptr);
    EXPECT_GT(farCorner->GetGameObject()->localScale().x, 1.08f);
    watch.Run(0.5);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int ring = std::max(r, c);
            if (r > 0 || c > 1) {  // the group went at once
                EXPECT_TRUE(At(watch.Burst(r, c), 0.5 + 0.1 * (ring - 1))) << r << ", " << c;
            }
        }
    EXPECT_TRUE(At(watch.Burst(8, 8), 1.2));
    EXPECT_TRUE(At(watch.Gone(8, 8), 1.5));

    // The boosters in its way went like any piece: no sweep, no blast, no arrows.
    EXPECT_EQ(CountObjects(game, "RocketSweep"), 0);
    EXPECT_EQ(CountObjects(game, "DestroyATypeStart"), 0);
    std::vector<int> heard;
    for (std::size_t i = soundsBefore; i < game.Sounds().size(); ++i)
        heard.push_back(game.Sounds()[i].sound);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<int>(GameSounds::useRocket)), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<int>(GameSounds::useBomb)), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<int>(GameSounds::useDodecahedron)),
              1);
}

TEST(ExpandingSquare, PiecesItSwellsButDoesNotTakeGoBackToTheirSize) {
    BoardLayout layout = Quiet();
    SetCell(layout, 0, 0, "32");
    SetCell(layout, 0, 1, "36");
    SetCell(layout, 2, 2, "1c");  // only the cage goes
    SetCell(layout, 3, 5, "40");  // a toy stays
    GameFixture game(layout);
    float animTime = 0;
    Boosters().UseMultiBooster({{0, 0}, {0, 1}}, BoosterType::DestroyAType, 0, 0, animTime);
    game.RunFor(0.6);
    const IShape* caged = game.grid().GetShape(2, 2);
    const IShape* toy = game.grid().GetShape(3, 5);
    ASSERT_TRUE(caged && toy);
    EXPECT_GT(caged->GetGameObject()->localScale().x, 1.05f) << "swelling before its ring";
    game.RunFor(2.0);
    for (const IShape* survivor : {caged, toy}) {
        EXPECT_NEAR(survivor->GetGameObject()->localScale().x, 1.0f, 1e-3);
        EXPECT_NEAR(survivor->GetGameObject()->localScale().y, 1.0f, 1e-3);
    }
}

TEST(ExpandingSquare, ATapWaitsForItsWholeLengthBeforeThePiecesFall) {
    BoardLayout layout = Quiet();
    SetCell(layout, 4, 4, "32");
    SetCell(layout, 4, 5, "33");
    GameFixture game(layout);
    const double tapped = game.PressCell(4, 4);
    EXPECT_FLOAT_EQ(game.game().ChangePositionDelay(), 2.24f);
    // The moves counter drops at once; nothing refilled falls before 2.24 s.
    EXPECT_EQ(game.MovesLeft(), 19);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_GE(game.Time() - tapped, 2.24 + 0.4);
}

}  // namespace
}  // namespace bonbrio::testing
