#pragma once
// Advances the world's animation players in the Animate phase of each frame.

#include <vector>

#include "platform/anim/animation_player.h"
#include "platform/core/life.h"
#include "platform/core/world_system.h"

namespace platform {

class World;

class AnimationSystem : public WorldSystem {
  public:
    explicit AnimationSystem(World& world) : world_(world) {}
    // The world's animation, made on first use.
    static AnimationSystem& Of(World& world);

    void OnPhase(FramePhase phase) override;

    // How players without their own resolver find the sprites of Sprite timelines (the
    // backend points it at the resources).
    void SetSpriteResolver(AnimationPlayer::SpriteResolver resolver) {
        spriteResolver_ = std::move(resolver);
    }
    const AnimationPlayer::SpriteResolver& spriteResolver() const { return spriteResolver_; }

  private:
    friend class AnimationPlayer;
    void Register(AnimationPlayer* p);
    void Unregister(AnimationPlayer* p);

    World& world_;
    std::vector<Ref<AnimationPlayer>> players_;
    std::vector<Ref<AnimationPlayer>> stepping_;  // the copy a step walks, kept for its storage
    AnimationPlayer::SpriteResolver spriteResolver_;
};

}  // namespace platform
