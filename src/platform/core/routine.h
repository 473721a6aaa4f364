#pragma once
// Routines: C++20 coroutines that run over several frames on a component.
//
//   Routine _Blink(GameObject* o) { co_await Seconds(0.5f); o->SetActive(false); }
//   StartRoutine(_Blink(gameObject()));
//
// A routine belongs to the component that started it and ends, frame destroyed, when that
// component's object is destroyed or deactivated, or when it is stopped. A routine may await
// another routine directly (`co_await _Inner()`, nested, same owner) or a started one
// (`co_await handle`). Waits on game time (Seconds) follow the world's time scale; a time scale
// of 0 holds them.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class RoutineTask;

// Shared state of a started routine; lets others wait for it or stop it after it is gone.
struct RoutineState {
    bool done = false;
    bool stopped = false;
};

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Nested await: the inner routine runs at once, as part of the awaiting one.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine inner;
    bool await_ready() const noexcept { return !inner.valid(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Resume, GameTime, RealTime, NextFrame, EndOfFrame, Until, Other };
    Kind kind = Kind::Resume;
    double until = 0;        // GameTime / RealTime: the time to resume at
    std::int64_t frame = 0;  // NextFrame: resume on a later frame than this
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
};

namespace detail {
// Sets the wait of the task the suspending routine belongs to.
void SetWait(Routine::Handle h, RoutineWait wait);
double GameTimeNow();
double RealTimeNow();
std::int64_t FrameNow();
}  // namespace detail

// co_await Seconds(t): t seconds of scaled game time (t <= 0 waits one frame).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        if (seconds > 0) {
            w.kind = RoutineWait::Kind::GameTime;
            w.until = detail::GameTimeNow() + seconds;
        } else {
            w.kind = RoutineWait::Kind::NextFrame;
            w.frame = detail::FrameNow();
        }
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// co_await RealSeconds(t): t seconds of unscaled time, for screens shown while time is stopped.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::RealTime;
        w.until = detail::RealTimeNow() + seconds;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::NextFrame;
        w.frame = detail::FrameNow();
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame's late updates, before destroyed objects are removed and the frame
// is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::EndOfFrame;
        w.frame = detail::FrameNow();
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; else it is checked once per frame, from
// the next frame on.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Until;
        w.predicate = predicate;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// A started routine. Awaiting it waits until it has finished or was stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->done && !state_->stopped; }
    bool IsDone() const { return !IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    explicit operator bool() const { return static_cast<bool>(state_); }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Other;
        w.other = state_;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace platform
