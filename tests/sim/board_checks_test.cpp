// The soak's board rules: a settled game breaks none, and each kind of corruption is named.

#include "sim/board_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

// Matches a fragment instead of a whole line, so a rule may add detail to its message and other
// rules may report beside it.
bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

TEST(BoardChecks, ASettledGameBreaksNoneAndEachCorruptionIsNamed) {
    // Each case damages one settled board and names the line expected for it. A null text marks
    // the control case, where the list must be empty.
    const struct {
        const char* name;
        std::function<void(GameFixture&)> corrupt;
        const char* says;
    } cases[] = {
        {"nothing", [](GameFixture&) {}, nullptr},
        {"a cell marked empty under its piece",
         [](GameFixture& g) { g.grid().SetPlaceStatus(4, 4, PlaceStatus::Empty); },
         "cell (4, 4) is Empty but holds a piece"},
        {"a piece whose object went without its cell",
         [](GameFixture& g) {
             g.world().Destroy(g.grid().GetShape(2, 3)->GetGameObject());
             // The object is gone only after a step; the cell still says Occupied by then, which
             // is the mismatch wanted.
             g.run().Step();
         },
         "cell (2, 3) is Occupied but holds no piece"},
        {"a piece that thinks it stands elsewhere",
         [](GameFixture& g) { g.grid().GetShape(0, 0)->SetRow(5); },
         "the piece of cell (0, 0) says it stands at (5, 0)"},
        {"a piece on a hole",
         [](GameFixture& g) { g.grid().SetPlaceStatus(8, 8, PlaceStatus::NotAvailable); },
         "hole (8, 8) holds a piece"},
        {"moves below none", [](GameFixture& g) { g.game().KeepPlayingMoreMoves(-1); },
         "moves left is -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per case keeps one corruption from showing up in the next.
        GameFixture game(NoGroups());
        ASSERT_TRUE(game.RunUntilSettled());
        c.corrupt(game);
        const auto broken = sim::BoardViolations(game.world());
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list here. The other branch can fail with an empty list and therefore
        // tests for it.
        if (!c.says)
            EXPECT_TRUE(broken.empty()) << broken.front();
        else
            EXPECT_TRUE(Mentions(broken, c.says)) << (broken.empty() ? "none" : broken.front());
    }
}

// Mid-blast a dying piece still holds its cell: no rule is read until the board settles.
TEST(BoardChecks, AnUnsettledBoardIsNotChecked) {
    BoardLayout layout = NoGroups();
    // Two equal pieces side by side give the tap a group to blast.
    SetCell(layout, 0, 0, "0");
    SetCell(layout, 0, 1, "0");
    GameFixture game(layout);
    ASSERT_TRUE(game.RunUntilSettled());
    game.TapCell(0, 0);
    game.run().Step(3);
    ASSERT_EQ(game.State(), GameState::Animating);
    // The first test proves that this corruption is reported on a settled board, so an empty list
    // here can only come from the board being unsettled.
    game.grid().SetPlaceStatus(4, 4, PlaceStatus::Empty);
    EXPECT_TRUE(sim::BoardViolations(game.world()).empty());
    // Undone before the board settles, since the final check would otherwise report it.
    game.grid().SetPlaceStatus(4, 4, PlaceStatus::Occupied);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_TRUE(sim::BoardViolations(game.world()).empty());
}

}  // namespace
}  // namespace bonbrio::testing
