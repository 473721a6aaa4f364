/*
 * Steps a world's animation players once per Animate phase. Players join and leave the list
 * through Register and Unregister; OnPhase walks a copy of it and afterwards drops the references
 * that have gone null.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* s = world.GetSystem<AnimationSystem>())
        return *s;
    return *world.AddSystem<AnimationSystem>(world);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate)
        return;
    const float dt = world_.time().deltaTime;
    // A copy: event handlers may enable, disable or make players.
    stepping_ = players_;
    // Each reference is tested at its own turn, because a handler run by an earlier player may
    // have disabled or destroyed this one.
    for (auto& ref : stepping_)
        if (AnimationPlayer* p = ref.get();
            p && p->isActiveAndEnabled() && !p->gameObject()->IsDestroyPending())
            p->Advance(dt);
    stepping_.clear();
    std::erase_if(players_, [](const Ref<AnimationPlayer>& r) { return !r; });
}

void AnimationSystem::Register(AnimationPlayer* p) {
    for (auto& r : players_)
        if (r.get() == p)
            return;
    players_.emplace_back(p);
}

void AnimationSystem::Unregister(AnimationPlayer* p) {
    std::erase_if(players_, [&](const Ref<AnimationPlayer>& r) { return !r || r.get() == p; });
}

}  // namespace platform
