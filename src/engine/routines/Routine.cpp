/*
 * Records in a suspended coroutine's promise what it is waiting for; the scheduler reads this to
 * decide when to resume it.
 */
#include "engine/routines/Routine.h"

namespace wx {

namespace {
void SetWait(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    // Marks the frame stamp as outdated, so that ResumeChain writes the current frame into
    // setFrame.
    p.fresh = true;
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    // Taking the handle keeps the awaited Routine's destructor from destroying the frame, which is
    // freed below if it ends at once and otherwise passes to the parent's promise.
    Handle child = Release();
    child.resume();  // runs to its first wait, like a freshly started routine
    if (child.done()) {
        child.destroy();
        return false;  // finished synchronously: the parent goes straight on
    }
    SetWait(parent, WaitKind::Child);
    parent.promise().child = child;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Seconds);
    h.promise().remaining = seconds;
    h.promise().realtime = false;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Seconds);
    h.promise().remaining = seconds;
    h.promise().realtime = true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::EndOfFrame);
}

void WaitForTween::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Tween);
    h.promise().tween = tween;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Until);
    h.promise().until = predicate;
}

}  // namespace wx
