#pragma once

#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <vector>

namespace wx {

/// Runs the routines of every component: resumes each when its wait is over, drops those whose
/// owner is gone. One per engine; routines resume in the order they were started.
class RoutineScheduler {
public:
    /// Tells whether a component still owns its routines (alive and not stopped by deactivation).
    using OwnerAlive = std::function<bool(ComponentHandle)>;
    /// Tells whether a tween is still running.
    using TweenRunning = std::function<bool(TweenHandle)>;

    RoutineScheduler(OwnerAlive ownerAlive, TweenRunning tweenRunning);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait; keeps it if it did not end. Returns none if it ended.
    RoutineHandle Start(ComponentHandle owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ComponentHandle owner);
    bool IsRunning(RoutineHandle handle) const;

    /// Update phase: scaled and unscaled frame time.
    void Tick(double scaledDt, double unscaledDt);
    /// End-of-frame phase.
    void TickEndOfFrame();
    /// Current frame number; waits begun in a frame count from the next one.
    void SetFrame(uint64_t frame) { _frame = frame; }
    uint64_t Frame() const { return _frame; }
    size_t Count() const;

private:
    struct Entry {
        RoutineHandle handle;
        ComponentHandle owner;
        Routine::Handle root;
    };
    enum class Phase { Update, EndOfFrame };
    void Run(Phase phase, double scaledDt, double unscaledDt);
    // Resumes the innermost routine of a chain and unwinds finished children; true if the root ended.
    bool ResumeChain(Routine::Handle root);
    void Kill(Entry& e);
    void DestroyDoomed();

    OwnerAlive _ownerAlive;
    TweenRunning _tweenRunning;
    std::vector<Entry> _entries;
    SlotTable<Routine::Handle, RoutineTag> _slots;
    std::vector<Routine::Handle> _executing;  // roots being resumed, innermost last
    std::vector<Routine::Handle> _doomed;     // stopped while executing
    uint64_t _frame = 0;
};

}  // namespace wx
