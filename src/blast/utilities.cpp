/*
 * Plays the shake sound and queues one tween sequence on the block, unless it is null or already
 * being animated.
 */
#include "blast/utilities.h"

#include "board/game_sounds.h"
#include "platform/core/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio {

void Utilities::ShakeBlockAnim(platform::GameObject* block) {
    using platform::Vec3;
    if (!block)
        return;
    platform::TweenManager& tweens = platform::Tweens();
    // This also protects the scale: a second shake during the squeeze would read the smaller size
    // as the block's own and leave it shrunken.
    if (tweens.IsTweening(block))
        return;
    PlaySound(GameSounds::shakeBlock, 0);

    // Each swing goes to +20 degrees, through 0 to -20 and back to 0.
    static const platform::AnimationCurve shake{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    // The size is captured before the squeeze, so the last scale step restores exactly what the
    // block had.
    const Vec3 s = block->localScale();
    const Vec3 squeezed = s - Vec3(0.1f, 0.1f, 0.1f);
    tweens.NewSequence()
        .Append(tweens.LocalRotate(block, 0, 0))
        .Append(tweens.Scale(block, squeezed, 0.05f))
        .Append(tweens.LocalRotate(block, 20, 0.2f).SetEase(shake))
        .Append(tweens.LocalRotate(block, 20, 0.2f).SetEase(shake))
        .Append(tweens.Scale(block, s, 0.05f))
        .Append(tweens.LocalRotate(block, 0, 0));
}

}  // namespace bonbrio
