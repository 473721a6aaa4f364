#pragma once
// Boards for the obstacle tests: backgrounds on which nothing groups unless a test says so,
// macaron toppings in the level text, and the layered blocks read through their pieces.

#include <initializer_list>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace bonbrio::testing {

// A full board of plain cubes in the colours not listed, no two touching cubes alike: a cube of
// a listed colour placed on it groups only with cubes of its colour the test places.
BoardLayout BoardWithout(std::initializer_list<int> colours);
// Every cell a chocolate praline, refilled with pralines: only what a test places can group.
BoardLayout PralineBoard();

struct Toppings {
    int row;
    int column;
    int count;
};
// The level text of layout with the macarons at those cells starting with toppings.
std::string WithToppings(const BoardLayout& layout, const std::vector<Toppings>& toppings);

// Layers a block has left: toppings of a macaron, 1 while a wrapped candy is wrapped, wings
// still hidden on a windmill; 0 for every other piece.
int LayersLeft(const IShape* piece);

// Cotton candies on the board that are alive and not on their way out.
int LiveCottonCandies(const GameFixture& game);

}  // namespace bonbrio::testing
