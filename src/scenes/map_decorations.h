#pragma once
// The map's decorations: windmills with turning sails and candy friends that twitch now and then,
// placed along the map, and two birds that cross the screen.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "scenes/kit/widgets.h"

namespace platform {
class GameObject;
}

namespace bonbrio::scenes {

struct MapDecorations {
    std::vector<platform::GameObject*> mills;       // each with its turning "Sails"
    std::vector<platform::GameObject*> characters;  // each with an AnimRandomPlay
    std::vector<platform::GameObject*> birds;       // a blue one and a pink one
};

// Adds the decorations to `map`, a canvas object whose rectangle is `mapSize` canvas units (the
// map's scrolling content, or the canvas for a single screen): one mill and one character per
// screen height (1920 units) of map, on alternate sides, beside the candy road of the map's
// background. The birds fly in screen pixels whatever their parent; they go to `sky` when given
// (an object above the map, so they pass over the level buttons), else to `map`. Call before
// the map's buttons are built so these stay behind them.
// One of each, for a map that places its own: a windmill whose sails turn, a candy friend that
// twitches now and then (standing on `at`), a bird that crosses the screen.
platform::GameObject* AddMill(platform::GameObject* map, const std::string& name, platform::Vec2 at,
                              kit::Anchor anchor);
platform::GameObject* AddCharacter(platform::GameObject* map, const std::string& name,
                                   const std::string& picture, platform::Vec2 at,
                                   kit::Anchor anchor);
platform::GameObject* AddBird(platform::GameObject* sky, bool blue);

MapDecorations AddMapDecorations(platform::GameObject* map, platform::Vec2 mapSize,
                                 platform::GameObject* sky = nullptr);

}  // namespace bonbrio::scenes
