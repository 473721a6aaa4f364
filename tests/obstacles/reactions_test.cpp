// What each piece and overlay does when a tapped group beside it bursts, and when it is hit
// directly (by a booster or an ability): every kind, both ways, as one table.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/block_catalogue.h"
#include "obstacles/obstacle_fixture.h"
#include "obstacles/obstacle_rules.h"
#include "obstacles/surprise_box.h"

namespace bonbrio::testing {
namespace {

// What Check demands of the target. Stays and LosesLayer need the very same object, alive and on
// its cell; Destroyed and Opens need it gone, and Opens also looks at the code that now stands
// there.
enum class Piece {
    Stays,       // the same piece, every layer kept
    LosesLayer,  // the same piece, one layer fewer (a topping, the wrapper, a hidden wing)
    Destroyed,   // gone, its cell handed on
    Opens,       // gone, a surprise piece on its cell
};

// The flags describe the cell after the hit and default to false, so a row that gives only a piece
// also claims that no cage and no bubble is left. {P::Stays} for a caged cube therefore means that
// the cage broke and the cube survived.
struct Effect {
    Piece piece;
    bool cageLeft = false;
    bool bubbleLeft = false;
};

// One row of the table, run twice on fresh games: once for strike and scored, once for direct.
struct Reaction {
    const char* name;
    std::string token;  // the target's cell, as in BoardLayout
    // Above 0, the level is rewritten with this many toppings on the target; 0 leaves the level as
    // the layout gives it.
    int toppings;
    Effect strike;  // a red pair bursts beside it
    bool scored;    // the strike adds the target's cell to the move's points
    Effect direct;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const Reaction& r, std::ostream* os) {
    *os << r.name;
}

// The target stands at (4, 3); the red pair at (4, 4) and (4, 5) touches it once. No other
// cube on the board is red or yellow.
constexpr int kRow = 4, kColumn = 3;

// Colours 0 and 2 are kept off the background, so a target of either colour has no match there and
// the red pair cannot grow into it by chance.
GameFixture Start(const Reaction& r) {
    BoardLayout layout = BoardWithout({0, 2});
    SetCell(layout, kRow, kColumn, r.token);
    SetCell(layout, 4, 4, "2");
    SetCell(layout, 4, 5, "2");
    if (r.toppings > 0)
        return GameFixture(WithToppings(layout, {{kRow, kColumn, r.toppings}}));
    return GameFixture(layout);
}

// Compares the target with the expected effect after the hit has played out. layersBefore must be
// read before the hit; a macaron that had 2 toppings and loses a layer must now report 1.
void Check(GameFixture& game, const ShapeRef& target, int layersBefore, const Effect& e,
           const char* how) {
    switch (e.piece) {
        case Piece::Stays:
        case Piece::LosesLayer:
            // A fatal failure returns from Check alone: it guards the dereferences below, and the
            // calling test still goes on to its own last check.
            ASSERT_TRUE(target) << how << ": the piece is gone";
            EXPECT_FALSE(target->IsDying()) << how;
            EXPECT_EQ(game.grid().GetShape(kRow, kColumn), target.get()) << how;
            EXPECT_EQ(LayersLeft(target.get()),
                      layersBefore - (e.piece == Piece::LosesLayer ? 1 : 0))
                << how;
            break;
        case Piece::Destroyed:
            EXPECT_FALSE(target) << how << ": the piece is still there";
            break;
        case Piece::Opens: {
            EXPECT_FALSE(target) << how << ": the box is still there";
            // Copied into a local because the box is a temporary, and because both ends of the
            // search must come from the same array.
            const std::array<int, 15> contents = SurpriseBox().surpriseTypeCodes;
            EXPECT_NE(std::find(contents.begin(), contents.end(), game.CodeAt(kRow, kColumn)),
                      contents.end())
                << how << ": the box turned into code " << game.CodeAt(kRow, kColumn);
            break;
        }
    }
    EXPECT_EQ(game.grid().HasCage(kRow, kColumn), e.cageLeft) << how << ": cage";
    EXPECT_EQ(game.grid().GetBubble(kRow, kColumn) != nullptr, e.bubbleLeft) << how << ": bubble";
}

class Reactions : public ::testing::TestWithParam<Reaction> {};

TEST_P(Reactions, BesideATappedGroup) {
    const Reaction& r = GetParam();
    GameFixture game = Start(r);
    // The reference is taken before the tap, so that Check can tell the surviving piece from a new
    // one that has landed on the same cell.
    const ShapeRef target = game.grid().GetShape(kRow, kColumn);
    ASSERT_TRUE(target);
    const int layers = LayersLeft(target.get());
    game.Play(4, 4);
    Check(game, target, layers, r.strike, "strike");
    // Points grow with the square of the cells: the pair alone gives 25 * 2 * 2 = 100, and a
    // target that counts makes it 25 * 3 * 3 = 225.
    const int cells = 2 + (r.scored ? 1 : 0);
    EXPECT_EQ(game.Score(), 25 * cells * cells);
}

TEST_P(Reactions, HitDirectly) {
    const Reaction& r = GetParam();
    GameFixture game = Start(r);
    const ShapeRef target = game.grid().GetShape(kRow, kColumn);
    ASSERT_TRUE(target);
    const int layers = LayersLeft(target.get());
    // Calls the rules without a tap, so no group bursts and the target's colour has no red pair to
    // be compared with.
    ObstacleRules(game.grid()).DestroyShape(kRow, kColumn, 0, 0, false);
    // The removal needs game time to run before Check asks whether the reference is empty.
    game.RunFor(0.5);
    Check(game, target, layers, r.direct, "direct hit");
    EXPECT_EQ(game.MovesLeft(), 20) << "a hit is not a move";
}

using P = Piece;
// Many rows come in pairs that differ in one thing, such as colour, toppings or an overlay, so a
// failure points at the rule concerned. The lambda turns each name into part of the test's name,
// which GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Reactions,
    ::testing::Values(
        // Pieces.
        Reaction{"Cube", "0", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"ColourChangingCube", "50", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"Booster", "29", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"Toy", "40", 0, {P::Stays}, false, {P::Stays}},
        Reaction{"Cracker", "38", 0, {P::Destroyed}, true, {P::Destroyed}},
        Reaction{"CottonCandy", "6", 0, {P::Destroyed}, true, {P::Destroyed}},
        Reaction{"ChocolatePraline", "7", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"BombBlock", "10", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"BareMacaron", "14", 0, {P::Destroyed}, false, {P::Destroyed}},
        Reaction{"MacaronWithToppings", "14", 2, {P::LosesLayer}, false, {P::LosesLayer}},
        Reaction{"MacaronOfTheGroupsColour", "24", 2, {P::LosesLayer}, false, {P::LosesLayer}},
        Reaction{"MacaronOfAnotherColour", "22", 2, {P::Stays}, false, {P::LosesLayer}},
        Reaction{"BareMacaronOfAnotherColour", "22", 0, {P::Stays}, false, {P::Destroyed}},
        Reaction{"SurpriseBoxOfTheGroupsColour", "18", 0, {P::Opens}, false, {P::Opens}},
        Reaction{"SurpriseBoxOfAnotherColour", "16", 0, {P::Stays}, false, {P::Opens}},
        Reaction{"Windmill", "15", 0, {P::LosesLayer}, false, {P::Stays}},
        Reaction{"WrappedCandy", "56", 0, {P::LosesLayer}, false, {P::LosesLayer}},
        // Overlays.
        Reaction{"CagedCube", "0c", 0, {P::Stays}, false, {P::Stays}},
        Reaction{"CagedCracker", "38c", 0, {P::Stays}, false, {P::Stays}},
        Reaction{"CagedMacaron", "14c", 1, {P::Stays}, false, {P::Stays}},
        Reaction{"BubbleOnACube", "0b", 0, {P::Stays, false, true}, false, {P::Destroyed}},
        Reaction{"BubbleOnACracker",
                 "38b",
                 0,
                 {P::Destroyed, false, true},
                 true,
                 {P::Destroyed, false, true}},
        Reaction{"BubbleOnCottonCandy",
                 "6b",
                 0,
                 {P::Destroyed, false, true},
                 true,
                 {P::Destroyed, false, true}},
        Reaction{"BubbleOnAToy", "40b", 0, {P::Stays, false, true}, false, {P::Stays}},
        Reaction{"BubbleOnAWindmill", "15b", 0, {P::LosesLayer, false, true}, false, {P::Stays}},
        Reaction{
            "BubbleOnAMacaron", "14b", 2, {P::LosesLayer, false, true}, false, {P::LosesLayer}},
        Reaction{
            "CageAndBubble", "0cb", 0, {P::Stays, false, true}, false, {P::Stays, false, true}}),
    [](const ::testing::TestParamInfo<Reaction>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bonbrio::testing
