#include "tutorials/tutorial_pointers.h"

#include <cmath>

#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio {

void TutorialHandScript::OnEnable() {
    StopAllRoutines();
    StartRoutine(_Tap());
}

platform::Routine TutorialHandScript::_Tap() {
    while (gameObject()->activeInHierarchy()) {
        if (auto* player = gameObject()->GetComponent<platform::AnimationPlayer>()) {
            player->ClearTrack(0);
            player->SetAnimation(0, "animation", false);
        }
        co_await platform::Seconds(kTapPeriod);
    }
}

void TutorialArrowMovement::Start() {
    if (auto* rect = gameObject()->GetComponent<platform::RectTransform>())
        base_ = rect->anchoredPosition();
    started_ = world().time().time;
}

void TutorialArrowMovement::Update() {
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    if (!rect)
        return;
    // A loop that never ends as a tween would keep the board from ever being at rest, so the
    // arrow keeps its own time: up with a cubic ease-out, then the same way back.
    const double cycle = std::fmod(world().time().time - started_, 2.0 * kSeconds);
    const float t =
        static_cast<float>(cycle < kSeconds ? cycle : 2.0 * kSeconds - cycle) / kSeconds;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    rect->SetAnchoredPosition({base_.x, base_.y + kRise * eased});
}

}  // namespace bonbrio
