/*
 * Works out the scale that fits a panel and its margin into the canvas, and applies it.
 */
#include "scenes/kit/fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio::kit {

float FitInCanvas::Scale() const {
    const auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Without a canvas, or with a size not yet set, the scale stays 1; this also keeps zero out of
    // the divisions below.
    if (!canvas || size.x <= 0 || size.y <= 0)
        return 1;
    // A 1000 by 800 panel with margin 40 on an 880 by 1600 canvas has 800 by 1520 of room, so the
    // width decides and the scale is 0.8.
    const platform::Vec2 room = canvas->size() - platform::Vec2{2 * margin, 2 * margin};
    return std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
}

void FitInCanvas::Fit() {
    const float s = Scale();
    const platform::Vec3 now = gameObject()->localScale();
    if (now.x != s || now.y != s)
        gameObject()->SetLocalScale({s, s, 1});
}

FitInCanvas* FitInside(platform::GameObject* o, platform::Vec2 size, float margin) {
    auto* fit = o->AddComponent<FitInCanvas>();
    fit->size = size;
    fit->margin = margin;
    fit->Fit();
    return fit;
}

}  // namespace bonbrio::kit
