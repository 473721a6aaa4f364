/*
 * Resolves a sprite's draw size; one nonzero side makes `size` win outright.
 */
#include "platform/render/sprite_renderer.h"

namespace platform {

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0)
        return size;
    return sprite ? sprite->worldSize() : Vec2{};
}

}  // namespace platform
