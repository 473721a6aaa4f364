/*
 * Runs two things side by side over the same wait: a routine that loads the next scene, and a
 * linear tween that fills the loading bar. The hand-over hangs on the routine alone, so it also
 * happens when no bar is set.
 */
#include "presentation/splash_script.h"

#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"

namespace bonbrio {

void SplashScript::Start() {
    StartRoutine(_LoadMainMenu());
    auto& tweens = platform::TweenManager::Of(world());
    tweens.SetCapacity(kTweenCapacity);
    if (platform::Image* bar = loadingBarFill.get()) {
        bar->type = platform::Image::Type::Filled;
        bar->fillMethod = platform::Image::FillMethod::Horizontal;
        bar->fillAmount = 0;
        // The callback tests a Ref instead of keeping the raw pointer, which would dangle if the
        // bar were destroyed mid-tween.
        platform::Ref<platform::Image> fill = loadingBarFill;
        tweens
            .Value(
                0, 1, kWaitSeconds,
                [fill](float v) {
                    if (fill)
                        fill->fillAmount = v;
                },
                bar->gameObject())
            .SetEase(platform::Ease::Linear);
    }
}

platform::Routine SplashScript::_LoadMainMenu() {
    co_await platform::Seconds(kWaitSeconds);
    world().scenes().LoadScene(kNextScene);
}

}  // namespace bonbrio
