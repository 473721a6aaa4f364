#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

struct Base : WorldSystem {
    virtual int Kind() const = 0;
};
struct Derived : Base {
    explicit Derived(int k) : kind(k) {}
    int Kind() const override { return kind; }
    int kind;
};

TEST(WorldSystemsTest, SystemRegisteredUnderItsBaseIsFoundByBoth) {
    World w;
    Derived* d = w.AddSystemAs<Base, Derived>(7);
    EXPECT_EQ(w.GetSystem<Base>(), d);
    EXPECT_EQ(w.GetSystem<Derived>(), d);

    // A later one takes over the lookup; the first stays alive.
    Base* later = w.AdoptSystem<Base>(std::make_unique<Derived>(9));
    EXPECT_EQ(w.GetSystem<Base>()->Kind(), 9);
    EXPECT_EQ(w.GetSystem<Base>(), later);
    EXPECT_EQ(d->Kind(), 7);
    EXPECT_EQ(w.AdoptSystem<Base>(nullptr), nullptr);
    EXPECT_EQ(w.GetSystem<Base>(), later);
}

// A system that adds another from inside its phase, as a lazily installed service does when a
// tween callback first reaches for it. The loop must survive the vector growing under it.
struct Spawner : WorldSystem {
    std::vector<int>* calls;
    World* world;
    int id;
    bool spawned = false;
    Spawner(std::vector<int>* c, World* w, int i) : calls(c), world(w), id(i) {}
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Animate)
            return;
        calls->push_back(id);
        if (!spawned) {
            spawned = true;
            world->AddSystem<Spawner>(calls, world, id + 1);
        }
    }
};

TEST(WorldSystemsTest, SystemAddedDuringAPhaseJoinsNextFrame) {
    World w;
    std::vector<int> calls;
    w.AddSystem<Spawner>(&calls, &w, 0);
    w.Step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<int>{0}));
    // One more system per frame, each added while the loop runs; by frame 40 the list has
    // been reallocated several times.
    for (int frame = 2; frame <= 40; ++frame) {
        calls.clear();
        w.Step(1.0f / 60);
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(frame));
        for (int i = 0; i < frame; ++i)
            EXPECT_EQ(calls[i], i);
    }
}

}  // namespace
