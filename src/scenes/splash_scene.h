#pragma once
// The first scene "Splash": the game's logo over the candy sky and a loading bar that fills
// while the map gets ready; after a second it hands over to "MainMenu".

namespace platform {
class World;
}

namespace bonbrio::scenes {

inline constexpr const char* kSplashSceneName = "Splash";

void BuildSplashScene(platform::World& world);

}  // namespace bonbrio::scenes
