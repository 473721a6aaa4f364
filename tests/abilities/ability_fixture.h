#pragma once
// The game scene with abilities in hand: a board that keeps still unless a test changes it,
// stored counts for the five abilities, and the boxes and the colour picker pressed where the
// player sees them.

#include <array>
#include <string>

#include "abilities/ability_controller.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {

// No two touching cubes share a colour, except one yellow pair in the top left corner, so the
// board never shuffles; nothing else on it is yellow.
BoardLayout StillBoard();

// Stored uses of the five abilities in AbilityType order (-1 locked).
using Counts = std::array<int, AbilityController::kAbilityCount>;
GameOptions WithCounts(const Counts& counts, GameOptions options = {});

class AbilityGame : public GameFixture {
  public:
    AbilityGame(const BoardLayout& layout, const Counts& counts, GameOptions options = {});
    explicit AbilityGame(const BoardLayout& layout, GameOptions options = {})
        : GameFixture(layout, std::move(options)) {}

    AbilityController& abilities() const;
    // A tap on box k where it is drawn.
    void PressBox(int k);
    // A tap on colour c of the picker where it is drawn; false when the picker is not shown.
    bool PickColor(int c);
    // Uses left as stored.
    int Count(int k) const;
    // What box k shows: "locked", or its count text.
    std::string Box(int k) const;
    // -1 when no ability is selected.
    int Selected() const;
    // The names of the ability screens on show.
    std::vector<std::string> AbilityScreens() const { return abilities().ShownScreens(); }
};

}  // namespace bonbrio::testing
