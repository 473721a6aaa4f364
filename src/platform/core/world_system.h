#pragma once
// Engine modules (tweens, UI events, physics, animation, audio) plug into the frame loop as
// systems owned by the World.

namespace platform {

class GameObject;

enum class FramePhase {
    Input,       // after input events became this frame's state, before Update
    Animate,     // after routines: tweens and animation players advance
    LateUpdate,  // after the components' LateUpdate
};

class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase) {}
    // Called just before an object's components are told they are destroyed.
    virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace platform
