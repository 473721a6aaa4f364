/*
 * Delivers the callbacks that follow from a change of the component's own enabled flag, and starts
 * and stops its routines through the world. While the object is inactive, SetEnabled stores the
 * flag and calls nothing.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace platform {

void Component::SetEnabled(bool e) {
    if (e == enabled_)
        return;
    enabled_ = e;
    if (!owner_ || !owner_->activeInHierarchy() || removed_)
        return;
    if (e) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!enabledCalled_) {
            // Set before the call, so that a SetEnabled(false) made inside OnEnable still delivers
            // the matching OnDisable.
            enabledCalled_ = true;
            OnEnable();
            if (!started_)
                world().pendingStart_.push_back(this);
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object runs no routines.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->IsDestroyPending())
        return {};
    return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

}  // namespace platform
