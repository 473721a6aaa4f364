/*
 * Prepares a world in a fixed order, its seed, clock and screen before its systems, and later
 * gathers what it shows into a draw list. InstallEngine takes its options by value and moves the
 * clock, audio backend, store and resource roots out of them, so one set of options serves one
 * world.
 */
#include "platform/headless/engine.h"

#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/render.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace platform {

void InstallEngine(World& world, EngineOptions options) {
    world.MakeCurrent();
    world.SeedRandom(options.seed);
    // A null clock must not reach SetClock: it would replace the one held, and World::clock()
    // dereferences whatever is there.
    if (options.clock)
        world.SetClock(std::move(options.clock));
    world.screen().width = options.screenWidth;
    world.screen().height = options.screenHeight;
    world.screen().dpi = options.dpi;

    world.AddSystem<EventSystem>(world);
    world.AddSystem<TweenManager>();
    AnimationSystem& animation = AnimationSystem::Of(world);
    Physics2DSystem::Of(world);
    AudioSystem& audio = AudioSystem::Of(world);
    if (options.audio)
        audio.SetBackend(std::move(options.audio));
    InstallSettingsStore(world, std::move(options.store));
    Resources* resources = world.AddSystem<Resources>(std::move(options.resourceRoots));
    // The captured pointer stays good because the world keeps each system it was given until it
    // ends.
    animation.SetSpriteResolver(
        [resources](const std::string& path) { return resources->LoadSprite(path); });
}

void BuildDrawList(World& world, DrawList& out) {
    out.commands.clear();
    CollectWorldSprites(world, out);
    CollectCanvases(world, out);
}

DrawList BuildDrawList(World& world) {
    DrawList list;
    BuildDrawList(world, list);
    return list;
}

}  // namespace platform
