#include "menu/avatar_script.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio {

void AvatarScript::Animate() {
    platform::RectTransform* r = rt.get();
    if (!r)
        return;
    // Two bounces at once would fight over the position.
    bounce_.Kill();
    bounce_ =
        platform::Tweens()
            .AnchoredMoveY(r->gameObject(), r->anchoredPosition().y + kBounceHeight, kBounceSeconds)
            .SetEase(platform::Ease::InOutQuad)
            .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace bonbrio
