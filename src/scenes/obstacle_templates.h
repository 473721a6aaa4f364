#pragma once
// The templates of the obstacles and special blocks, by catalogue name: cotton candy, praline,
// bomb blocks, macarons with their topping layer, the windmill with its five wings, surprise
// boxes, cracker, colour-changing cubes with their shine, and the wrapped candy.

namespace platform {
class Resources;
}

namespace bonbrio::scenes {

void RegisterObstacleTemplates(platform::Resources& resources);

}  // namespace bonbrio::scenes
