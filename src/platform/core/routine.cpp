/*
 * Runs coroutines as tasks: Start takes a routine to its first wait, and Run later resumes those
 * whose wait is due. A task holds the root frame and a leaf handle; nested awaits move the leaf
 * inward and a finished inner routine moves it back out. Awaiters store their wait in the task
 * through the promise. Finished and stopped tasks are dropped by Compact once no routine is on the
 * stack.
 */
#include "platform/core/routine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/world.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control straight back to its parent. The leaf moves first, so the
    // parent's next wait resumes the parent and not the finished frame.
    if (p.parent) {
        if (p.task)
            p.task->leaf = p.parent;
        return p.parent;
    }
    if (p.task)
        p.task->state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The game throws nothing of its own; anything escaping a routine is a bug.
    Log("routine: unhandled exception, aborting");
    std::abort();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
    auto inner_h = inner.handle();
    // Set before the inner routine runs, since its own waits find the task through its promise.
    inner_h.promise().task = outer.promise().task;
    inner_h.promise().parent = outer;
    if (outer.promise().task)
        outer.promise().task->leaf = inner_h;
    return inner_h;
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait) {
    if (auto* t = h.promise().task)
        t->wait = std::move(wait);
}
double GameTimeNow() {
    return World::Current().time().time;
}
double RealTimeNow() {
    return World::Current().time().unscaledTime;
}
std::int64_t FrameNow() {
    return World::Current().time().frameCount;
}
}  // namespace detail

RoutineTask::RoutineTask(Routine r, Component* o) : root(std::move(r)), owner(o) {
    leaf = root.handle();
    // The promise keeps this address, so a task must not move; the scheduler holds each by
    // unique_ptr.
    root.handle().promise().task = this;
}

RoutineTask::~RoutineTask() = default;

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid())
        return {};
    tasks_.push_back(std::make_unique<RoutineTask>(std::move(routine), owner));
    RoutineTask& task = *tasks_.back();
    // Taken before Resume, which may free the task if the routine finishes without waiting.
    RoutineHandle handle(task.state);
    Resume(task);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state())
        handle.state()->stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_) {
        if (t->owner.get() == owner || !t->owner)
            t->state->stopped = true;
    }
    Compact();
}

bool RoutineScheduler::Due(const RoutineTask& task, Phase phase) const {
    const auto& w = task.wait;
    const auto& time = World::Current().time();
    if (phase == Phase::EndOfFrame)
        return w.kind == RoutineWait::Kind::EndOfFrame;
    switch (w.kind) {
        case RoutineWait::Kind::Resume:
            return true;
        case RoutineWait::Kind::GameTime:
            // The tolerance absorbs rounding in the summed time: 0.9999999999 meets an until of
            // 1.0.
            return time.time >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return time.unscaledTime >= w.until - 1e-9;
        case RoutineWait::Kind::NextFrame:
            // Strictly later: a wait set in frame 7 is due in frame 8, even if set before that
            // frame's pass.
            return time.frameCount > w.frame;
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Other:
            // A stopped routine counts as finished, or its waiter would hang.
            return !w.other || w.other->done || w.other->stopped;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before resuming, because the routine sets its next wait during resume.
    task.wait = RoutineWait{};
    task.running = true;
    ++runDepth_;
    task.leaf.resume();
    --runDepth_;
    task.running = false;
    Compact();
}

void RoutineScheduler::Run(Phase phase) {
    // Index loop over the tasks present at the start: routines started meanwhile are appended
    // and wait for the next pass; stopped ones are only flagged until the pass is over.
    ++runDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Starting a routine may reallocate the vector, but the task itself stays put.
        RoutineTask* task = tasks_[i].get();
        if (task->state->done || task->state->stopped || task->running)
            continue;
        if (!task->owner) {
            task->state->stopped = true;
            continue;
        }
        if (Due(*task, phase))
            Resume(*task);
    }
    --runDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (runDepth_ > 0)
        return;  // never free a frame while any routine is on the stack
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
        if (t->running)
            return false;
        if (t->state->done)
            return true;
        // Flagging an ownerless task as stopped lets its handles and waiters see that it ended.
        if (t->state->stopped || !t->owner) {
            t->state->stopped = true;
            return true;
        }
        return false;
    });
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& t : tasks_)
        n += (!t->state->done && !t->state->stopped) ? 1 : 0;
    return n;
}

}  // namespace platform
