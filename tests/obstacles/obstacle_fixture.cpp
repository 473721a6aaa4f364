/*
 * Builds the boards that obstacle tests start from and reads back what a hit has left of a block.
 * A layout holds one text string per row. WithToppings parses such a layout into a level, adds
 * entries to its macaron list and writes the level out again as JSON. The two counting helpers
 * only read a running game, one through the class of a piece, the other through the grid.
 */
#include "obstacles/obstacle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/block_catalogue.h"
#include "board/level.h"
#include "obstacles/macaron.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"

namespace bonbrio::testing {

BoardLayout BoardWithout(std::initializer_list<int> colours) {
    std::vector<int> kept;
    for (int c = 0; c < 6; ++c)
        if (std::find(colours.begin(), colours.end(), c) == colours.end())
            kept.push_back(c);
    // With three colours or more, side neighbours differ by one step and upper and lower ones
    // by two, so no two touching cells match.
    const int k = static_cast<int>(kept.size());
    BoardLayout layout;
    for (int line = 0; line < 9; ++line) {
        // The first text line holds row 8 and the last one row 0.
        const int row = 8 - line;
        std::string text;
        for (int column = 0; column < 9; ++column) {
            // With 0 and 2 listed, kept is 1 3 4 5, so row 0 begins 1 3 4 5 and row 1 begins 4 5 1
            // 3. k is the divisor, so at least one colour must stay unlisted.
            text += std::to_string(kept[(column + 2 * row) % k]);
            text += column < 8 ? " " : "";
        }
        layout.rows[line] = text;
    }
    return layout;
}

BoardLayout PralineBoard() {
    BoardLayout layout;
    for (auto& row : layout.rows)
        row = "7 7 7 7 7 7 7 7 7";
    layout.refill = {7};
    return layout;
}

std::string WithToppings(const BoardLayout& layout, const std::vector<Toppings>& toppings) {
    std::string fault;
    std::optional<Level> level = ParseLevel(LevelText(layout), &fault);
    if (!level) {
        // A layout that does not parse fails the test with the parser's reason, yet the caller
        // still gets a text to go on with.
        ADD_FAILURE() << fault;
        return LevelText(layout);
    }
    for (const Toppings& t : toppings) {
        // This list is indexed column first, unlike the grid calls, which take the row first.
        const int code = level->GetGridTypeList()[t.column][t.row];
        level->macaronList.push_back({static_cast<float>(code), static_cast<float>(t.column),
                                      static_cast<float>(t.row), static_cast<float>(t.count)});
    }
    return WriteLevelJson(*level);
}

int LayersLeft(const IShape* piece) {
    if (const auto* macaron = dynamic_cast<const Macaron*>(piece))
        return macaron->ToppingCount();
    if (const auto* candy = dynamic_cast<const WrappedCandy*>(piece))
        return candy->IsWrapped() ? 1 : 0;
    // A windmill showing two wings has 3 layers left.
    if (const auto* windmill = dynamic_cast<const Windmill*>(piece))
        return 5 - static_cast<int>(windmill->ShownWings().size());
    return 0;
}

int LiveCottonCandies(const GameFixture& game) {
    int n = 0;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            n += game.grid().GetPlaceStatus(row, column) == PlaceStatus::Occupied &&
                 game.CodeAt(row, column) == kCottonCandyCode;
    return n;
}

}  // namespace bonbrio::testing
