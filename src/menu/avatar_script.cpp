#include "menu/avatar_script.h"

#include "presentation/avatar_picture.h"

#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio {

void AvatarScript::Start() {
    // The player's profile picture when logged in; the scene shows the default otherwise.
    if (AvatarPicture* social = AvatarPicture::Instance())
        social->ChangeAvatarTexture();
}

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
