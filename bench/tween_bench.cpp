// One headless frame of a busy board: 300 objects and 800 running tweens (moves, scales,
// rotations and value tweens with mixed easings), stepped at 60 fps.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace {

using namespace platform;

constexpr int kObjects = 300;
constexpr int kTweens = 800;
constexpr float kFrame = 1.0f / 60;

struct Scene {
    World world;
    TweenManager& tweens = *world.AddSystem<TweenManager>();
    std::vector<GameObject*> objects;
    std::vector<float> values = std::vector<float>(kTweens);

    Scene() {
        tweens.SetCapacity(kTweens);
        // A board-like hierarchy: 30 parents with 9 children each, and 30 loose objects.
        for (int p = 0; p < 30; ++p) {
            GameObject* parent = world.CreateObject("row");
            parent->SetPosition({0, static_cast<float>(p)});
            objects.push_back(parent);
            for (int c = 0; c < 9; ++c)
                objects.push_back(world.CreateObject("cell", parent));
        }
        while (static_cast<int>(objects.size()) < kObjects)
            objects.push_back(world.CreateObject("fx"));
    }

    // Endless tweens loop back and forth; the others start a fresh tween when they end.
    void StartTweens(bool endless) {
        for (int i = 0; i < kTweens; ++i)
            StartOne(i, endless);
    }

    void StartOne(int i, bool endless) {
        GameObject* o = objects[static_cast<std::size_t>(i % kObjects)];
        const auto ease = static_cast<Ease>(i % kEaseCount);
        const float d = 0.3f + 0.01f * static_cast<float>(i % 50);
        Tween t;
        switch (i % 4) {
            case 0:
                t = tweens.Move(o, {static_cast<float>(i % 9), 3, 0}, d);
                break;
            case 1:
                t = tweens.Scale(o, 1.2f, d);
                break;
            case 2:
                t = tweens.Rotate(o, 20, d);
                break;
            default: {
                float* v = &values[static_cast<std::size_t>(i)];
                t = tweens.Value(
                    0.0f, 1.0f, d, [v](float x) { *v = x; }, o);
                break;
            }
        }
        t.SetEase(ease).SetDelay(0.002f * static_cast<float>(i % 10));
        if (endless)
            t.SetLoops(-1, LoopType::Yoyo);
        else
            t.OnComplete([this, i] { StartOne(i, false); });
    }
};

void BM_Frame800Tweens300Objects(benchmark::State& state) {
    Scene scene;
    scene.StartTweens(true);
    scene.world.Step(kFrame);
    for (auto _ : state) {
        scene.world.Step(kFrame);
        benchmark::DoNotOptimize(scene.objects.front()->position());
    }
    if (scene.tweens.PlayingCount() != kTweens)
        state.SkipWithError("tweens stopped");
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_Frame800Tweens300Objects);

// The same load where every tween, once done, is replaced by a new one (about 1600 made and
// dropped per second), as taps on the board do.
void BM_FrameWithTweenTurnover(benchmark::State& state) {
    Scene scene;
    scene.StartTweens(false);
    scene.world.Step(kFrame);
    for (auto _ : state)
        scene.world.Step(kFrame);
    if (scene.tweens.PlayingCount() != kTweens)
        state.SkipWithError("tweens were lost");
}
BENCHMARK(BM_FrameWithTweenTurnover);

// Starting the block shake (a six-step sequence) on 81 pieces in one frame.
void BM_Start81ShakeSequences(benchmark::State& state) {
    Scene scene;
    const AnimationCurve shake{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    for (auto _ : state) {
        for (int i = 0; i < 81; ++i) {
            GameObject* o = scene.objects[static_cast<std::size_t>(i)];
            scene.tweens.NewSequence()
                .Append(scene.tweens.Rotate(o, 0, 0))
                .Append(scene.tweens.Scale(o, 0.9f, 0.05f))
                .Append(scene.tweens.Rotate(o, 20, 0.2f).SetEase(shake))
                .Append(scene.tweens.Rotate(o, 20, 0.2f).SetEase(shake))
                .Append(scene.tweens.Scale(o, 1.0f, 0.05f))
                .Append(scene.tweens.Rotate(o, 0, 0));
        }
        scene.world.Step(kFrame);
        state.PauseTiming();
        scene.tweens.KillAll();
        scene.world.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start81ShakeSequences);

}  // namespace
