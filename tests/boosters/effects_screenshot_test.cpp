// Booster firings drawn offscreen at a few moments each, for a person to look at: the rocket
// sweep, the bomb, the colour clearer's swirl and arrows, the combinations and the glow of
// touching boosters. Written as PNG files into the build tree's screenshots folder.

#include <gtest/gtest.h>

#include <ostream>

#if BONBRIO_HAS_SDL

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_screenshot.h"

namespace bonbrio::testing {
namespace {

// One name serves both calls, so a picture that fails its check is reported under the name it was
// shot with.
void Shoot(GameFixture& game, const std::string& name) {
    ExpectRealPicture(ShootGame(game, name), name);
}

// An empty `times` means the board is pictured without any tap, and `row` and `column` are then
// ignored. Otherwise `times` must ascend, since the test only ever runs the game forward from one
// picture to the next.
struct Firing {
    const char* name;
    std::function<void(BoardLayout&)> board;
    int row, column;            // the tapped cell
    std::vector<double> times;  // seconds after the tap
    friend void PrintTo(const Firing& c, std::ostream* os) { *os << c.name; }
};

class BoosterEffects : public ::testing::TestWithParam<Firing> {};

// The case's own pieces are set after the pair at (8, 0) and (8, 1), so a case that wrote to those
// cells would lose the pair. A full second passes before the first picture or the tap.
TEST_P(BoosterEffects, AtAFewMoments) {
    const Firing& f = GetParam();
    BoardLayout layout = NoGroups();
    // One pair keeps the board from shuffling under the firing.
    SetCell(layout, 8, 0, "0");
    SetCell(layout, 8, 1, "0");
    f.board(layout);
    GameFixture game(layout);
    game.RunFor(1.0);
    if (f.times.empty()) {
        Shoot(game, std::string("booster-") + f.name);
        return;
    }
    const double tapped = game.PressCell(f.row, f.column);
    for (double t : f.times) {
        // Runs only what is left up to `t`, measured from the tap, so small overshoots of one wait
        // do not add up over the next. For the times 0.2 and 0.6 the second wait is about 0.4 s.
        game.RunFor(t - (game.Time() - tapped));
        std::ostringstream name;
        // The file name carries hundredths of a second. Adding a half rounds to the nearest
        // instead of cutting off, so 0.95 becomes 95 even if the product falls just short. Two
        // times of one case within the same hundredth would share a name.
        name << "booster-" << f.name << "-" << static_cast<int>(t * 100 + 0.5);
        Shoot(game, name.str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Firings, BoosterEffects,
    ::testing::Values(
        Firing{
            "rocket", [](BoardLayout& s) { SetCell(s, 4, 3, "29"); }, 4, 3, {0.2, 0.6, 0.75, 0.95}},
        Firing{"vertical-rocket", [](BoardLayout& s) { SetCell(s, 2, 4, "28"); }, 2, 4, {0.7}},
        Firing{"bomb", [](BoardLayout& s) { SetCell(s, 4, 4, "30"); }, 4, 4, {0.3, 0.8, 1.0, 1.2}},
        Firing{
            "clearer", [](BoardLayout& s) { SetCell(s, 4, 4, "33"); }, 4, 4, {0.5, 1.0, 1.2, 1.45}},
        Firing{"dodecahedron",
               [](BoardLayout& s) {
                   // Two clearers, so the board goes ring by ring. From (2, 2) the last ring is
                   // the sixth, bursting at 0.5 + 0.1 * 5 = 1.0 s.
                   SetCell(s, 2, 2, "31");
                   SetCell(s, 2, 3, "34");
               },
               2,
               2,
               {0.3, 0.65, 0.9, 1.2}},
        Firing{"clearer-bomb",
               [](BoardLayout& s) {
                   SetCell(s, 4, 4, "32");
                   SetCell(s, 4, 5, "30");
               },
               4,
               4,
               {0.15, 0.3, 1.0, 2.2}},
        Firing{"clearer-rocket",
               [](BoardLayout& s) {
                   // A second converted rocket would go off at 0.4 + 1.9 = 2.3 s and begin its
                   // sweep 0.5 s later, so 2.9 s shows it under way.
                   SetCell(s, 4, 4, "35");
                   SetCell(s, 5, 4, "29");
               },
               4,
               4,
               {0.15, 0.7, 2.9}},
        Firing{"big-bomb",
               [](BoardLayout& s) {
                   SetCell(s, 4, 4, "30");
                   SetCell(s, 4, 5, "30");
               },
               4,
               4,
               {0.15, 0.35}},
        Firing{"triple-rocket",
               [](BoardLayout& s) {
                   // These sweeps have no launch and last nine steps of 0.05 s, 0.45 s in all, so
                   // both moments fall inside them.
                   SetCell(s, 4, 4, "29");
                   SetCell(s, 4, 5, "30");
               },
               4,
               4,
               {0.1, 0.25}},
        Firing{"cross",
               [](BoardLayout& s) {
                   SetCell(s, 4, 4, "29");
                   SetCell(s, 5, 4, "28");
               },
               4,
               4,
               {0.7}},
        Firing{"glow",
               [](BoardLayout& s) {
                   // Three boosters touch in a chain, and the one at (1, 1) stands alone for
                   // comparison.
                   SetCell(s, 4, 4, "29");
                   SetCell(s, 4, 5, "30");
                   SetCell(s, 5, 5, "32");
                   SetCell(s, 1, 1, "28");
               },
               0,
               0,
               {}}),
    [](const ::testing::TestParamInfo<Firing>& info) {
        // GoogleTest does not accept a hyphen in a parameter name, so "big-bomb" becomes "bigbomb"
        // here while the picture keeps its hyphen. Names must still differ once the hyphens are
        // gone.
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace bonbrio::testing
#endif
