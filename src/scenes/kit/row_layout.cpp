/*
 * Spaces the active children of an object evenly about its centre, in child order, and leaves
 * their heights alone.
 */
#include "scenes/kit/row_layout.h"

#include <vector>

#include "platform/ui/rect_transform.h"

namespace bonbrio::kit {

void CentredRow::Arrange() {
    std::vector<platform::RectTransform*> shown;
    for (platform::GameObject* child : gameObject()->children())
        if (child->activeSelf())
            if (auto* rect = child->GetComponent<platform::RectTransform>())
                shown.push_back(rect);
    // Returning here also keeps size() - 1, which is unsigned, from wrapping round.
    if (shown.empty())
        return;
    // Three children at spacing 150 stand at -150, 0 and 150; a single child stands at 0.
    const float first = -spacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const platform::Vec2 p = shown[i]->anchoredPosition();
        shown[i]->SetAnchoredPosition({first + spacing * static_cast<float>(i), p.y});
    }
}

}  // namespace bonbrio::kit
