/*
 * Checks coroutines that a component runs on its World's frames. StartRoutine runs a routine to
 * its first wait at once, later Steps resume it when its wait is over, and the handle tells
 * whether it still runs. The routines write to a Trace or set flags, so the tests can compare
 * order and timing. A routine belongs to the component that started it: destroying or deactivating
 * the object, or stopping the routine, ends it at its wait without resuming it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Host : Component {};

// Each routine writes what it saw and when into a trace.
struct Trace {
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e); }
};

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    Host* host = nullptr;
    Trace trace;
    void SetUp() override { host = world.CreateObject("host")->AddComponent<Host>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
};

// The frame keeps t as a reference, so the Trace must outlive the routine; the same goes for the
// other routines that take one.
Routine WaitSeconds(Trace& t, float s) {
    t.Add("start");
    co_await Seconds(s);
    t.Add("after");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesOnGameTime) {
    host->StartRoutine(WaitSeconds(trace, 0.5f));
    EXPECT_EQ(trace.events, std::vector<std::string>{"start"});
    Frames(29);  // 0.483 s
    EXPECT_EQ(trace.events.size(), 1u);
    Frames(1);  // 0.5 s
    EXPECT_EQ(trace.events.back(), "after");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeButNotRealTime) {
    auto game = host->StartRoutine(WaitSeconds(trace, 0.1f));
    bool real_done = false;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda must
    // stay alive as long as its routine can resume. A named local does that here; a temporary
    // would leave the routine with dangling captures.
    auto real = [&]() -> Routine {
        co_await RealSeconds(0.1f);
        real_done = true;
    };
    host->StartRoutine(real());
    world.SetTimeScale(0);
    // 60 frames are 1 s of real time, ten times the 0.1 s wait, while game time stands still. The
    // game wait then needs 6 frames at scale 1, and the 7th leaves room for rounding.
    Frames(60);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_TRUE(real_done);
    world.SetTimeScale(1);
    Frames(7);
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndUntil) {
    int flag = 0;
    auto r = [&]() -> Routine {
        const auto f0 = world.time().frameCount;
        co_await NextFrame();
        trace.Add("next:" + std::to_string(world.time().frameCount - f0));
        co_await EndOfFrame();
        trace.Add("eof");
        co_await Until([&] { return flag == 3; });
        trace.Add("until");
        co_await Until([&] { return flag == 3; });  // holds already: no frame lost
        trace.Add("at once");
    };
    // A component updating each frame: EndOfFrame must resume after its LateUpdate.
    struct Late : Component {
        Trace* t;
        explicit Late(Trace* tr) : t(tr) {}
        void LateUpdate() override { t->Add("late"); }
    };
    world.CreateObject("late")->AddComponent<Late>(&trace);
    world.Step(kFrame);  // Late starts and runs
    trace.events.clear();
    host->StartRoutine(r());
    world.Step(kFrame);
    // One Step shows the order within a frame: NextFrame resumes before LateUpdate and EndOfFrame
    // after it.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"next:1", "late", "eof"}));
    trace.events.clear();
    world.Step(kFrame);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"late"})) << "the condition still fails";
    flag = 3;
    trace.events.clear();
    world.Step(kFrame);
    // The second Until finds its condition true and runs on in the same Step, so both entries come
    // before this frame's late.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"until", "at once", "late"}));
}

Routine Inner(Trace& t) {
    t.Add("inner-start");
    co_await Seconds(0.2f);
    t.Add("inner-end");
}

Routine Outer(Trace& t) {
    t.Add("outer-start");
    // Awaiting a routine directly starts it in the same call, without StartRoutine or a handle.
    // 0.2 s is 12 frames, so Inner's end and Outer's last line must both fall in the 12th.
    co_await Inner(t);
    t.Add("outer-end");
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndReturnsToItsCaller) {
    host->StartRoutine(Outer(trace));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"outer-start", "inner-start"}));
    Frames(12);
    EXPECT_EQ(trace.events,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    auto first = host->StartRoutine(WaitSeconds(trace, 0.5f));
    // The handle is a parameter and so is copied into the frame, where it outlasts the call.
    auto waiter = [&](RoutineHandle h) -> Routine {
        co_await h;
        trace.Add("waited");
    };
    host->StartRoutine(waiter(first));
    Frames(29);
    EXPECT_EQ(trace.events.back(), "start");
    // The 30th frame ends first; one more is allowed for the waiter to notice.
    Frames(2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "after", "waited"}));
}

// Lives inside a coroutine frame, so its destructor shows when that frame is freed. It has to be
// built in place: a temporary would set the flag too early.
struct Probe {
    bool* destroyed;
    ~Probe() { *destroyed = true; }
};

Routine HoldsProbe(bool* destroyed, bool* finished) {
    Probe p{destroyed};
    co_await Seconds(10);
    *finished = true;
}

TEST_F(RoutineTest, EndsWithItsObjectAndFreesItsFrame) {
    bool destroyed = false, finished = false;
    auto h = host->StartRoutine(HoldsProbe(&destroyed, &finished));
    world.Destroy(host->gameObject());
    world.Step(kFrame);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.routines().Count(), 0u);
}

// Every kind of wait, repeated for ever: after its object is gone nothing of it runs again and
// its frame (and a nested one's) is freed.
enum class WaitKind { GameTime, RealTime, NextFrame, EndOfFrame, Until, Nested, Started };

struct Watch {
    bool destroyed = false;
    int resumes = 0;
    int checks = 0;  // Until's predicate
};

Routine Inner(Watch* w) {
    Probe p{&w->destroyed};
    for (;;) {
        co_await Seconds(0.05f);
        ++w->resumes;
    }
}

// Ends only by being stopped, which keeps a waiter on its handle suspended while the owner lives.
Routine Forever() {
    for (;;)
        co_await Seconds(0.05f);
}

Routine WaitsAgainAndAgain(WaitKind kind, Watch* w, RoutineHandle other) {
    // Here the Probe belongs to Inner alone, so destroyed proves that the nested frame was freed.
    // A Probe in this frame too would set the flag either way.
    if (kind == WaitKind::Nested) {
        co_await Inner(w);
        co_return;
    }
    Probe p{&w->destroyed};
    for (;;) {
        switch (kind) {
            case WaitKind::GameTime:
                co_await Seconds(0.05f);
                break;
            case WaitKind::RealTime:
                co_await RealSeconds(0.05f);
                break;
            case WaitKind::NextFrame:
                co_await NextFrame();
                break;
            case WaitKind::EndOfFrame:
                co_await EndOfFrame();
                break;
            case WaitKind::Until:
                // True on each third check (3, 6, 9), so the wait both fails and succeeds within
                // the 12 frames.
                co_await Until([w] { return ++w->checks % 3 == 0; });
                break;
            case WaitKind::Nested:
                break;
            case WaitKind::Started:
                co_await other;
                break;
        }
        ++w->resumes;
    }
}

TEST_F(RoutineTest, EveryKindOfWaitEndsWithItsObject) {
    for (WaitKind kind :
         {WaitKind::GameTime, WaitKind::RealTime, WaitKind::NextFrame, WaitKind::EndOfFrame,
          WaitKind::Until, WaitKind::Nested, WaitKind::Started}) {
        SCOPED_TRACE(static_cast<int>(kind));
        World w;
        Host* owner = w.CreateObject("owner")->AddComponent<Host>();
        Host* keeper = w.CreateObject("keeper")->AddComponent<Host>();
        RoutineHandle other = keeper->StartRoutine(Forever());
        Watch watch;
        RoutineHandle h = owner->StartRoutine(WaitsAgainAndAgain(kind, &watch, other));
        for (int i = 0; i < 12; ++i)
            w.Step(kFrame);
        EXPECT_TRUE(h.IsRunning());
        // other has not ended yet, so this wait is not over even once and resumes stays 0.
        if (kind != WaitKind::Started) {
            EXPECT_GT(watch.resumes, 0) << "the wait is over now and then while it lives";
        }
        w.Destroy(owner->gameObject());
        w.Step(kFrame);
        EXPECT_TRUE(watch.destroyed) << "its frame is freed with the object";
        EXPECT_FALSE(h.IsRunning());
        const int resumes = watch.resumes, checks = watch.checks;
        keeper->StopRoutine(other);  // an awaited routine ending wakes no one now
        for (int i = 0; i < 12; ++i)
            w.Step(kFrame);
        EXPECT_EQ(watch.resumes, resumes);
        EXPECT_EQ(watch.checks, checks) << "no condition of a gone object is asked again";
        EXPECT_EQ(w.routines().Count(), 0u);
    }
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    bool destroyed = false, finished = false;
    host->StartRoutine(HoldsProbe(&destroyed, &finished));
    host->gameObject()->SetActive(false);
    // No Step in between: deactivation frees the frame at once.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host->StartRoutine(WaitSeconds(trace, 1)).IsRunning())
        << "an inactive object starts no routines";
}

TEST_F(RoutineTest, ARoutineCanDestroyItsOwnObjectAndStopItself) {
    Host* first = host;
    auto selfDestroy = [&]() -> Routine {
        co_await NextFrame();
        // Destroy only marks the object, so the routine runs on to its next wait and still writes
        // its line. StopAllRoutines below likewise lets the routine that calls it reach its next
        // wait.
        world.Destroy(first->gameObject());
        trace.Add("destroy asked");
        co_await Seconds(1);
        trace.Add("never");
    };
    first->StartRoutine(selfDestroy());
    Host* other = world.CreateObject("other")->AddComponent<Host>();
    auto selfStop = [&]() -> Routine {
        co_await NextFrame();
        other->StopAllRoutines();
        trace.Add("stopped");
        co_await NextFrame();
        trace.Add("never");
    };
    other->StartRoutine(selfStop());
    Frames(3);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"destroy asked", "stopped"}));
}

TEST_F(RoutineTest, StopOneRoutineLeavesTheOthers) {
    auto a = host->StartRoutine(WaitSeconds(trace, 0.1f));
    auto b = host->StartRoutine(WaitSeconds(trace, 0.1f));
    // a has written its start but not its after, so the trace ends with two starts and one after,
    // which is b's.
    host->StopRoutine(a);
    Frames(10);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "start", "after"}));
    EXPECT_TRUE(b.IsDone());
}

}  // namespace
