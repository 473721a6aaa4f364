/*
 * Copies the own sprite's alpha to each other live layer at every late update; without an own
 * sprite, layers keep theirs.
 */
#include "obstacles/layer_opacity.h"

#include "platform/core/game_object.h"

namespace bonbrio {

void LayerOpacity::LateUpdate() {
    const auto* own = gameObject()->GetComponent<platform::SpriteRenderer>();
    if (!own)
        return;
    for (const auto& layer : layers)
        if (platform::SpriteRenderer* r = layer.get(); r && r != own)
            r->color.a = own->color.a;
}

}  // namespace bonbrio
