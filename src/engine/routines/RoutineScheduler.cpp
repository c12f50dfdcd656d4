/*
 * Keeps the started routines in a list and resumes them from the frame loop's two phases. Run
 * tests the wait of the innermost child of each chain, and ResumeChain resumes that child and
 * passes control up as children finish. Stopping a routine only empties its entry; Run erases
 * empty entries once nothing is executing, so an index held across a resume still finds its entry.
 * The frame number must advance between ticks, or Seconds and NextFrame waits never end.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

namespace wx {

namespace {
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineScheduler::RoutineScheduler(OwnerAlive ownerAlive, TweenRunning tweenRunning)
    : _ownerAlive(std::move(ownerAlive)), _tweenRunning(std::move(tweenRunning)) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.root) e.root.destroy();
    // Kill empties an entry's root when it dooms the frame, so no frame is destroyed by both
    // loops.
    for (auto h : _doomed) h.destroy();
}

bool RoutineScheduler::ResumeChain(Routine::Handle root) {
    // Kill searches this list for roots, so the root is pushed even when a child is what gets
    // resumed.
    _executing.push_back(root);
    Routine::Handle leaf = Leaf(root);
    leaf.resume();
    // Unwind: a finished child hands control back to its parent in the same phase.
    while (leaf.done() && leaf != root && std::find(_doomed.begin(), _doomed.end(), root) == _doomed.end()) {
        Routine::Handle parent = root;
        while (parent.promise().child != leaf) parent = parent.promise().child;
        leaf.destroy();
        // The promise's destructor destroys its child, so a handle left here would be destroyed a
        // second time.
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        parent.resume();
        // If the parent awaited another child, that one is now innermost; if the parent ended, the
        // loop moves on to its own parent.
        leaf = Leaf(parent);
    }
    Routine::Handle current = Leaf(root);
    if (current.promise().fresh) {
        current.promise().fresh = false;
        current.promise().setFrame = _frame;
    }
    _executing.pop_back();
    return root.done();
}

RoutineHandle RoutineScheduler::Start(ComponentHandle owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineHandle handle = _slots.Add(h);
    _entries.push_back({handle, owner, h});
    const size_t index = _entries.size() - 1;
    const bool ended = ResumeChain(h);
    // Indexed afresh because the routine may have started others and made the vector reallocate;
    // the root is already empty if it stopped itself.
    if (ended && _entries[index].root == h) Kill(_entries[index]);
    DestroyDoomed();
    return _slots.Get(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Kill(Entry& e) {
    // A routine that stops itself is still on the stack: destroy its frame once it has suspended.
    if (std::find(_executing.begin(), _executing.end(), e.root) != _executing.end())
        _doomed.push_back(e.root);
    else
        e.root.destroy();
    e.root = {};
    // The handle goes stale at once, even when the frame's destruction is postponed.
    _slots.Free(e.handle);
}

void RoutineScheduler::DestroyDoomed() {
    // Resumes can nest, so a doomed root may still be running further down the stack.
    if (!_executing.empty()) return;
    for (auto h : _doomed) h.destroy();
    _doomed.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e.handle == handle && e.root) Kill(e);
}

void RoutineScheduler::StopAll(ComponentHandle owner) {
    for (auto& e : _entries)
        if (e.owner == owner && e.root) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return _slots.Get(handle) != nullptr;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return bool(e.root); }));
}

void RoutineScheduler::Tick(double scaledDt, double unscaledDt) {
    Run(Phase::Update, scaledDt, unscaledDt);
}

void RoutineScheduler::TickEndOfFrame() {
    Run(Phase::EndOfFrame, 0, 0);
}

void RoutineScheduler::Run(Phase phase, double scaledDt, double unscaledDt) {
    // Routines started during this pass are appended and first looked at in the next pass.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_entries[i].root) continue;
        if (!_ownerAlive(_entries[i].owner)) {
            Kill(_entries[i]);
            continue;
        }
        Routine::Handle root = _entries[i].root;
        auto& p = Leaf(root).promise();
        const bool waitedAFrame = p.setFrame < _frame;
        bool resume = false;
        if (phase == Phase::EndOfFrame) {
            resume = p.wait == WaitKind::EndOfFrame;
        } else {
            switch (p.wait) {
                case WaitKind::Seconds:
                    if (waitedAFrame) {
                        // With 0.05 s awaited in frame 5 and steps of 0.02 s, frames 6 and 7 leave
                        // 0.03 and 0.01, and frame 8 resumes.
                        p.remaining -= p.realtime ? unscaledDt : scaledDt;
                        // Small tolerance: 0.1 s in steps of 1/45 s must not need an extra frame.
                        resume = p.remaining <= 1e-9;
                    }
                    break;
                case WaitKind::NextFrame:
                    resume = waitedAFrame;
                    break;
                case WaitKind::Tween:
                    resume = !_tweenRunning(p.tween);
                    break;
                case WaitKind::Until:
                    resume = !p.until || p.until();
                    break;
                case WaitKind::None:
                    resume = true;
                    break;
                default:
                    break;
            }
        }
        if (!resume) continue;
        // Written before the resume, because the leaf's frame, and p with it, may be destroyed
        // during it.
        p.wait = WaitKind::None;
        // The entry may have been stopped from inside its own resume.
        if (ResumeChain(root) && _entries[i].root == root) Kill(_entries[i]);
        DestroyDoomed();
    }
    if (!_executing.empty()) return;  // a nested pass must not reshuffle the outer one's entries
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.root; }),
                   _entries.end());
}

}  // namespace wx
