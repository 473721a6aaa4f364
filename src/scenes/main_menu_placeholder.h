#pragma once
// "MainMenu" until the level map exists: a plain screen with the game's name, the coin balance
// and a button that plays the level again (or the next one after a win's continue), so a level
// left for the map has somewhere to go. The map's scene replaces it.

namespace platform {
class World;
}

namespace bonbrio::scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

// Registers the placeholder unless a "MainMenu" is registered already.
void RegisterMainMenuPlaceholder(platform::World& world);

// The level its button plays: after a win's continue the next level, otherwise the level just
// played; the stored highest unlocked level before any was played.
int PlaceholderLevel();

}  // namespace bonbrio::scenes
