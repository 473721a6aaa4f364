#pragma once
// What the game, the simulator and the tests call to play a level: the game scene and its
// templates registered on a world, the long-lived controllers that carry the chosen level into
// it, and the start of a level by number or from a level file's text.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace bonbrio {

// Registers "Splash", "GameScene" and every template the game scene makes objects from, and the
// map "MainMenu".
void RegisterGameScenes(platform::World& world);

// The progress record, the run's chosen level and the level loader, on one object that
// survives scene loads, and the sound and music controllers. Once per world: called again, it
// makes nothing and gives the object made the first time.
platform::GameObject* CreatePersistentControllers(platform::World& world);

// Chooses level N (its board offset, stars and stored results), loads "Levels/Level" + N,
// selects the start boosters (0 rocket, 1 bomb, 2 colour clearer) and loads the game scene at
// the end of the frame. False, and nothing loaded, when the level file is missing or broken.
bool StartLevel(platform::World& world, int level, const std::vector<int>& startBoosters = {});

// The same with a level file's text; `level` still decides offset, stars and stored results.
// *fault names the problem in one line.
bool StartLevelFromText(platform::World& world, std::string_view text, std::string_view fileName,
                        int level, const std::vector<int>& startBoosters = {},
                        std::string* fault = nullptr);

}  // namespace bonbrio
