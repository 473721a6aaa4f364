/*
 * Sets up a game with known ability counts, works its controls by taps at their positions and
 * reads the result back. The counts go into the stored ints before the base fixture is
 * constructed, so they are in place when it starts. Count reads the settings, Selected asks the
 * live controller, and Box judges what the widgets show, so a test can hold stored and displayed
 * state against each other.
 */
#include "ability_fixture.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"

namespace bonbrio::testing {

BoardLayout StillBoard() {
    // Row 8 is the top row.
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 0, "0");
    SetCell(layout, 8, 1, "0");
    return layout;
}

GameOptions WithCounts(const Counts& counts, GameOptions options) {
    for (std::size_t k = 0; k < counts.size(); ++k)
        options.storedInts[UserSettings::Key(UserSettings::kAbilityPrefix, static_cast<int>(k))] =
            counts[k];
    return options;
}

AbilityGame::AbilityGame(const BoardLayout& layout, const Counts& counts, GameOptions options)
    : GameFixture(layout, WithCounts(counts, std::move(options))) {}

AbilityController& AbilityGame::abilities() const {
    AbilityController* a = AbilityController::Instance();
    if (!a)
        throw std::runtime_error("no ability controller");
    return *a;
}

void AbilityGame::PressBox(int k) {
    const platform::Image* box = abilities().abilityBoxImages[static_cast<std::size_t>(k)].get();
    ASSERT_NE(box, nullptr) << "box " << k;
    run().Tap(box->gameObject()->position().xy());
}

bool AbilityGame::PickColor(int c) {
    const platform::GameObject* picker = abilities().abilityColorSelectScreen.get();
    if (!picker || !picker->activeInHierarchy())
        return false;
    std::vector<platform::Button*> buttons;
    picker->GetComponentsInChildren(buttons);
    int seen = 0;
    // Buttons with another handler leave seen alone, because && stops before seen++. A c past the
    // last colour button ends in false.
    for (platform::Button* b : buttons)
        if (b->handlerName == "ButtonAbilityColorSelect" && seen++ == c) {
            run().Tap(b->gameObject()->position().xy());
            return true;
        }
    return false;
}

int AbilityGame::Count(int k) const {
    return settings().GetAbilityCount(k);
}

std::string AbilityGame::Box(int k) const {
    const auto i = static_cast<std::size_t>(k);
    const AbilityController& a = abilities();
    // Lock, count text and box sprite have to agree; a half-updated box reads "mixed".
    const bool locked = a.abilityLockImages[i]->activeSelf();
    const bool countShown = a.abilityCountTexts[i]->gameObject()->activeInHierarchy();
    const bool lockedLook = a.abilityBoxImages[i]->sprite == a.abilityLockedBoxSprite;
    if (locked && !countShown && lockedLook)
        return "locked";
    if (!locked && countShown && !lockedLook)
        return a.abilityCountTexts[i]->text;
    return "mixed";
}

int AbilityGame::Selected() const {
    return abilities().IsUsingAbility() ? static_cast<int>(abilities().ActiveAbility()) : -1;
}

}  // namespace bonbrio::testing
