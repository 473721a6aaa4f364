/*
 * Runs a World through hand-made frames and compares the lifecycle calls its components log with
 * the exact lists expected. Recorder adds a line per call to a vector owned by the test, so the
 * log has to outlive the World, whose end still writes to it. The tests step once to get the
 * starting calls out of the way and clear the log, so that what follows shows the change alone.
 * The parameterized test covers components added from inside OnDestroy, with Heir as the one that
 * adds them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/singleton_behaviour.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Awake() override { log->push_back(name + ".Awake"); }
    void OnEnable() override { log->push_back(name + ".OnEnable"); }
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnDisable() override { log->push_back(name + ".OnDisable"); }
    void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        log->push_back(name + (paused ? ".Paused" : ".Resumed"));
    }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(WorldTest, LifecycleOrderAndDeferredDestroy) {
    std::vector<std::string> log;
    World w;
    GameObject* o = w.CreateObject("a");
    o->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Awake and OnEnable already ran inside AddComponent. Start waits for this first step and
    // comes before Update, which puts it at index 2.
    w.Step(kFrame);
    EXPECT_EQ(log.back(), "a.Update");
    EXPECT_EQ(log[2], "a.Start");
    Ref<GameObject> ref(o);
    w.Destroy(o);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    // Cleared before the step that removes the object, so the two lines left also show that a
    // dying object gets no further Update.
    log.clear();
    w.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST(WorldTest, ApplicationPauseReachesActiveComponentsOncePerChange) {
    std::vector<std::string> log;  // outlives the world, whose end still logs
    World w;
    w.CreateObject("shown")->AddComponent<Recorder>(&log, "shown");
    // Two ways to be left out: this object is inactive, while the next one stays active with its
    // component disabled.
    w.CreateObject("hidden")
        ->AddComponent<Recorder>(&log, "hidden")
        ->gameObject()
        ->SetActive(false);
    w.CreateObject("off")->AddComponent<Recorder>(&log, "off")->SetEnabled(false);
    w.Step(kFrame);
    log.clear();

    w.SetApplicationPaused(true);
    w.SetApplicationPaused(true);  // no change, no call
    EXPECT_TRUE(w.applicationPaused());
    w.SetApplicationPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"shown.Paused", "shown.Resumed"}));
}

// Its OnDestroy adds a component: to its own object, or to `to`.
struct Heir : Component {
    std::vector<std::string>* log;
    GameObject* to;
    // Points into the test, which can still ask about the added component when Heir and its object
    // are gone.
    Ref<Recorder>* late;
    Heir(std::vector<std::string>* l, GameObject* t, Ref<Recorder>* r) : log(l), to(t), late(r) {}
    void OnDestroy() override {
        *late = Ref<Recorder>((to ? to : gameObject())->AddComponent<Recorder>(log, "late"));
    }
};

std::vector<std::string> CallsOf(const std::vector<std::string>& log, const std::string& name) {
    std::vector<std::string> out;
    // The dot in the prefix keeps a name from matching a longer one that starts the same way.
    for (const auto& line : log)
        if (line.starts_with(name + "."))
            out.push_back(line);
    return out;
}

struct LateCase {
    const char* name;
    bool heirOnChild;  // else on the parent
    bool toOther;      // adds to the other object, whose own calls are over by then
    bool worldEnds;    // the world ends instead of destroying the parent
    // GoogleTest picks this up when it prints the parameter, so a failure shows the case name
    // instead of raw bytes.
    friend void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }
};

class LateComponent : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateComponent, AddedWhileItsObjectGoesItGoesTooAndGetsEveryCall) {
    const LateCase& c = GetParam();
    std::vector<std::string> log;  // outlives the world, whose end still logs
    Ref<Recorder> late;
    {
        World w;
        GameObject* parent = w.CreateObject("parent");
        GameObject* child = w.CreateObject("child", parent);
        // ChildGoneBefore puts the heir on the parent and adds to the child;
        // ParentGoneBeforeAtWorldEnd does the reverse.
        GameObject* heir = c.heirOnChild ? child : parent;
        GameObject* other = c.heirOnChild ? parent : child;
        other->AddComponent<Recorder>(&log, "other");
        // One more after the heir: the added component moves the list while it is gone through.
        heir->AddComponent<Heir>(&log, c.toOther ? other : nullptr, &late);
        heir->AddComponent<Recorder>(&log, "next");
        w.Step(kFrame);
        log.clear();
        // At world end nothing is destroyed here: the closing brace ends the World, and the checks
        // after it serve both ways.
        if (!c.worldEnds) {
            w.Destroy(parent);
            w.Step(kFrame);
            EXPECT_FALSE(late);
            EXPECT_EQ(w.objectCount(), 0u);
        }
    }
    EXPECT_FALSE(late);
    // Added during teardown, it gets both matching pairs of calls but no Start or Update.
    EXPECT_EQ(CallsOf(log, "late"), (std::vector<std::string>{"late.Awake", "late.OnEnable",
                                                              "late.OnDisable", "late.OnDestroy"}));
    // One pair for each shows that the growing list made the loop neither skip a neighbour nor
    // call it twice.
    for (const char* name : {"next", "other"})
        EXPECT_EQ(CallsOf(log, name), (std::vector<std::string>{std::string(name) + ".OnDisable",
                                                                std::string(name) + ".OnDestroy"}));
}

// A destroy goes children first, the world's end parents first.
INSTANTIATE_TEST_SUITE_P(Cases, LateComponent,
                         ::testing::Values(LateCase{"OwnObject", false, false, false},
                                           LateCase{"OwnObjectAtWorldEnd", false, false, true},
                                           LateCase{"ChildGoneBefore", false, true, false},
                                           LateCase{"ParentGoneBeforeAtWorldEnd", true, true,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
