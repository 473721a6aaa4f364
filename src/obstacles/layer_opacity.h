#pragma once
// Keeps a piece's layer children (topping, wings, wrapper and candy) exactly as opaque as the
// piece's own picture. A piece's death fades, or blanks, that one picture; the layers drawn
// over it go with it instead of hanging in the air until the object is gone.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/render/sprite_renderer.h"

namespace bonbrio {

class LayerOpacity : public platform::Component {
  public:
    // Set by the template; the piece's own picture is the first sprite of its object.
    std::vector<platform::Ref<platform::SpriteRenderer>> layers;

    void LateUpdate() override;
};

}  // namespace bonbrio
