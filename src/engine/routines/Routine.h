#pragma once
// Timed routines: C++20 coroutines that yield to the frame loop. A routine is started through
// Component::StartRoutine, which runs it at once up to its first wait; the engine's scheduler
// resumes it when the wait is over. Awaiting another Routine runs it as a child to its end.

#include "engine/core/Handle.h"
#include "engine/routines/Coroutine.h"

#include <exception>
#include <functional>
#include <utility>

namespace wx {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Tween, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0;         ///< scaled seconds left (Seconds)
        bool realtime = false;        ///< Seconds counts unscaled time
        uint64_t setFrame = 0;        ///< frame in which the wait began (stamped by the scheduler)
        bool fresh = false;           ///< wait set since the scheduler last looked
        TweenHandle tween;            ///< Tween
        std::function<bool()> until;  ///< Until
        co::coroutine_handle<promise_type> child;  ///< Child, owned

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_h, {}); }
    bool Valid() const { return static_cast<bool>(_h); }

    // Awaiting a routine runs it as a child: it starts at once and the parent resumes when it ends.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

/// Waits the given seconds of scaled game time (stands still at time scale 0).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits the given seconds of unscaled time.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the update phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after this frame's late hooks, before deferred destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes once the tween has completed or been killed.
struct WaitForTween {
    TweenHandle tween;
    bool await_ready() const noexcept { return !tween; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first update phase in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace wx
