#pragma once
// Fluent, weak references to a tween or a sequence. They hold the manager and a handle, so every
// call is safe after the tween has ended (it does nothing). Settings that shape the start
// (delay, loops, relative, from, ease) must be set before the tween starts: in the frame it is made.

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace wx {

class TweenManager;
class SceneObject;

template <class Self>
class TweenRefBase {
public:
    TweenRefBase() = default;
    TweenRefBase(TweenManager* manager, TweenHandle handle) : _manager(manager), _handle(handle) {}

    Self& SetEase(Ease ease);
    /// A custom curve from progress [0, 1] to eased progress (0 → 0, 1 → 1 expected).
    Self& SetEase(std::function<float(float)> curve);
    /// Seconds before it starts; its start value is read when the delay is over.
    Self& SetDelay(double seconds);
    /// Times to play (1: once; -1 or kEndlessLoops: forever). A yoyo's second loop goes back.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value becomes an offset from the start value.
    Self& SetRelative(bool relative = true);
    /// Plays from the given end value to the value found at the start.
    Self& From(bool from = true);
    /// unscaled: runs on unscaled time (keeps going at time scale 0, e.g. UI while paused).
    Self& SetUpdate(bool unscaled);
    /// The tween dies silently, without completing, when this object is destroyed.
    Self& SetTarget(ObjectHandle target);
    Self& SetTarget(const SceneObject& target);

    /// Callbacks run inside the manager's tick; tweens they create start ticking next frame.
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    /// After each loop but the last; a frame that passes more than 16 loops at once (a period far
    /// shorter than the frame) plays and reports only the last of them.
    Self& OnStepComplete(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    /// Whenever it ends: completed, or killed (not when it dies with its target).
    Self& OnKill(std::function<void()> fn);

    Self& Pause();
    Self& Play();
    /// Stops it; complete: jumps to the end value and calls OnComplete first.
    void Kill(bool complete = false);
    /// Jumps to the end value, calls OnComplete and ends it.
    void Complete() { Kill(true); }

    /// Not yet completed or killed (a paused tween is running).
    bool IsRunning() const;
    bool IsPlaying() const;
    /// Seconds played (without the delay), over all loops or within the current loop.
    double Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop, or of all loops (infinity when endless).
    double Duration(bool includeLoops = false) const;

    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; }  // NOLINT: lets a ref be passed where a handle is wanted
    TweenManager* Manager() const { return _manager; }

protected:
    Tween* Get() const;
    Self& Me() { return static_cast<Self&>(*this); }

    TweenManager* _manager = nullptr;  // the engine's, which lives as long as the engine
    TweenHandle _handle;
};

/// A tween of one value.
class TweenRef : public TweenRefBase<TweenRef> {
public:
    using TweenRefBase::TweenRefBase;
};

/// A timeline of tweens and callbacks. It owns the tweens added to it: they are no longer ticked
/// on their own, report running while the sequence runs, and go when it goes. Build it before it
/// starts; a child's loops play within its slot (endless counts once), its delay shifts its slot.
class SequenceRef : public TweenRefBase<SequenceRef> {
public:
    using TweenRefBase::TweenRefBase;

    /// Adds a tween (or sequence) at the end of the timeline.
    SequenceRef& Append(TweenHandle tween);
    /// Adds a tween starting at a time in seconds; later children do not move.
    SequenceRef& Insert(double time, TweenHandle tween);
    /// Adds a tween starting with the previously added one.
    SequenceRef& Join(TweenHandle tween);
    /// Adds empty seconds at the end.
    SequenceRef& AppendInterval(double seconds);
    /// Adds empty seconds at the start, moving everything later.
    SequenceRef& PrependInterval(double seconds);
    /// Calls fn when the timeline reaches its current end.
    SequenceRef& AppendCallback(std::function<void()> fn);
    /// Calls fn when the timeline passes the time, in either direction.
    SequenceRef& InsertCallback(double time, std::function<void()> fn);
};

extern template class TweenRefBase<TweenRef>;
extern template class TweenRefBase<SequenceRef>;

}  // namespace wx
