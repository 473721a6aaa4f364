#pragma once
// Collects the world sprites of the current scene into a draw list.

#include "platform/render/draw_list.h"

namespace platform {

class World;

// Appends the active sprites seen by the main camera, far to near; sets the clear colour.
void CollectWorldSprites(World& world, DrawList& out);

}  // namespace platform
