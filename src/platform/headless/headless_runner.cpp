/*
 * Drives one world by hand: the constructor installs the engine with a manual clock and recording
 * handlers, input calls only queue events, and stepping makes the world consume them. The timed
 * and gesture helpers all end in Step(int), which makes this world current and advances it by a
 * fixed frame length. Queued input therefore has no effect until a step follows.
 */
#include "platform/headless/headless_runner.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/device.h"
#include "platform/render/camera.h"

namespace platform {

HeadlessRunner::HeadlessRunner(HeadlessOptions options)
    : urls_(std::make_shared<std::vector<std::string>>()),
      backgroundRequests_(std::make_shared<int>(0)) {
    auto clock = std::make_unique<ManualClock>(options.epochSeconds);
    // Taken before the move below, since the world becomes the clock's owner; clock() is valid
    // only while the world keeps this one.
    clock_ = clock.get();
    EngineOptions engine;
    engine.resourceRoots = std::move(options.resourceRoots);
    engine.store = std::move(options.store);
    engine.clock = std::move(clock);
    engine.seed = options.seed;
    engine.screenWidth = options.screenWidth;
    engine.screenHeight = options.screenHeight;
    InstallEngine(world_, std::move(engine));
    // The handler holds its own share of the list and not `this`, so it doesn't depend on the
    // runner's lifetime.
    auto urls = urls_;
    // The handlers belong to this run's world: they go with it, whatever else lives.
    SetUrlHandler(world_, [urls](const std::string& url) {
        urls->push_back(url);
        return true;
    });
    auto requests = backgroundRequests_;
    SetBackgroundHandler(world_, [requests] {
        ++*requests;
        return true;
    });
}

HeadlessRunner::~HeadlessRunner() = default;

RecordingAudioBackend* HeadlessRunner::audio() const {
    auto* a = world_.GetSystem<AudioSystem>();
    return a ? a->recording() : nullptr;
}

void HeadlessRunner::Step(int frames) {
    WorldScope scope(world_);
    for (int i = 0; i < frames; ++i)
        world_.Step(kFrameSeconds);
}

void HeadlessRunner::RunFor(double seconds) {
    // Written as a negation so that NaN also returns here and never reaches the cast to int.
    if (!(seconds > 0))
        return;
    // Part frames round up, and the 1e-6 absorbs floating-point error: 3.0000001 frames stay 3,
    // while 0.051 s (3.06 frames) becomes 4.
    Step(static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // Held here as well as in Step, so `done` also runs with this world current.
    WorldScope scope(world_);
    if (done())
        return true;
    const auto limit = static_cast<long long>(std::ceil(maxSeconds * kFramesPerSecond - 1e-6));
    for (long long i = 0; i < limit; ++i) {
        Step();
        if (done())
            return true;
    }
    return false;
}

void HeadlessRunner::PointerDown(Vec2 p) {
    world_.input().QueuePointerDown(p);
}
void HeadlessRunner::PointerMove(Vec2 p) {
    world_.input().QueuePointerMove(p);
}
void HeadlessRunner::PointerUp(Vec2 p) {
    world_.input().QueuePointerUp(p);
}
void HeadlessRunner::Back() {
    world_.input().QueueBack();
}
void HeadlessRunner::Text(const std::string& utf8) {
    world_.input().QueueText(utf8);
}
void HeadlessRunner::Key(int key) {
    world_.input().QueueKey(key);
}

void HeadlessRunner::Tap(Vec2 screen) {
    PointerMove(screen);
    PointerDown(screen);
    PointerUp(screen);
    Step(2);
}

std::optional<Vec2> HeadlessRunner::WorldToScreen(Vec3 worldPoint) const {
    const Camera* cam = Camera::main(world_);
    if (!cam)
        return std::nullopt;
    return cam->WorldToScreenPoint(worldPoint).xy();
}

bool HeadlessRunner::TapWorld(Vec3 worldPoint) {
    auto screen = WorldToScreen(worldPoint);
    if (!screen)
        return false;
    Tap(*screen);
    return true;
}

void HeadlessRunner::Drag(Vec2 from, Vec2 to, int frames) {
    // With no frames the loop below would be skipped and the pointer would never move to `to`
    // before the release.
    if (frames < 1)
        frames = 1;
    PointerMove(from);
    PointerDown(from);
    Step();
    // Counting from 1 makes the last t exactly 1. With 10 frames t goes 0.1, 0.2 up to 1, and the
    // whole drag steps 12 frames, counting press and release.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t);
        Step();
    }
    PointerUp(to);
    Step();
}

}  // namespace platform
