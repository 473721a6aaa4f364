#pragma once
// The map's decorations: windmills with turning sails and candy friends that twitch now and then,
// placed along the map, and two birds that cross the screen.

#include <string>

#include "platform/core/math.h"
#include "scenes/kit/widgets.h"

namespace platform {
class GameObject;
}

namespace bonbrio::scenes {

// One of each, placed by the map: a windmill whose sails turn, a candy friend that
// twitches now and then (standing on `at`), a bird that crosses the screen.
platform::GameObject* AddMill(platform::GameObject* map, const std::string& name, platform::Vec2 at,
                              kit::Anchor anchor);
platform::GameObject* AddCharacter(platform::GameObject* map, const std::string& name,
                                   const std::string& picture, platform::Vec2 at,
                                   kit::Anchor anchor);
platform::GameObject* AddBird(platform::GameObject* sky, bool blue);

}  // namespace bonbrio::scenes
