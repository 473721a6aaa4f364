#include "menu/avatar_script.h"

#include "presentation/avatar_picture.h"

#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio {

void AvatarScript::Start() {
    if (!pictureGiven_)
        SetPicture({});
    // The player's profile picture when logged in.
    if (AvatarPicture* social = AvatarPicture::Instance())
        social->ChangeAvatarTexture();
}

void AvatarScript::SetPicture(platform::SpriteHandle sprite) {
    pictureGiven_ = static_cast<bool>(sprite);
    if (!picture)
        return;
    picture->sprite = sprite ? sprite : platform::GetResources().LoadSprite(kDefaultPicture);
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
