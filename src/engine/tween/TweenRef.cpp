/*
 * Turns chained calls into writes on a tween's record, which the manager reads when it starts and
 * plays the tween. Each setter looks the record up by handle, skips the write when it is missing
 * or ended, and returns the same reference so the chain goes on. Sequence building works the same
 * way but stops once the sequence has started, and tweens are handed to the manager's
 * AddToSequence, which decides on ownership.
 */
#include "engine/tween/TweenRef.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace wx {

// An ended record stays in the table until the next Sweep, so finding it is not enough and _ended
// is tested too.
template <class Self>
Tween* TweenRefBase<Self>::Get() const {
    Tween* t = _manager ? _manager->Find(_handle) : nullptr;
    return t && !t->_ended ? t : nullptr;
}

// Clears any earlier curve, which would otherwise keep the manager from treating the tween as
// linear.
template <class Self>
Self& TweenRefBase<Self>::SetEase(Ease ease) {
    if (Tween* t = Get()) {
        t->ease = ease;
        t->customEase = nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::SetEase(std::function<float(float)> curve) {
    if (Tween* t = Get()) t->customEase = std::move(curve);
    return Me();
}

// The manager subtracts the delay from the elapsed time in every frame, so a change after the
// start would shift the position by the same amount.
template <class Self>
Self& TweenRefBase<Self>::SetDelay(double seconds) {
    if (Tween* t = Get()) t->delay = std::max(0.0, seconds);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::SetLoops(int loops, LoopType type) {
    if (Tween* t = Get()) {
        // Any negative count means endless, and 0 becomes 1.
        t->loops = loops < 0 ? kEndlessLoops : std::max(1, loops);
        t->loopType = type;
    }
    return Me();
}

// Read once, when the start value is captured, as is the from flag.
template <class Self>
Self& TweenRefBase<Self>::SetRelative(bool relative) {
    if (Tween* t = Get()) t->relative = relative;
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::From(bool from) {
    if (Tween* t = Get()) t->from = from;
    return Me();
}

// Read in each tick, so it may change midway. Within a sequence only the outermost one's setting
// counts, since children get their time from it.
template <class Self>
Self& TweenRefBase<Self>::SetUpdate(bool unscaled) {
    if (Tween* t = Get()) t->unscaled = unscaled;
    return Me();
}

// Replaces the target a transform tween was given when made; an empty handle means it no longer
// ends with any object.
template <class Self>
Self& TweenRefBase<Self>::SetTarget(ObjectHandle target) {
    if (Tween* t = Get()) t->target = target;
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::SetTarget(const SceneObject& target) {
    return SetTarget(target.Handle());
}

// There is one callback per event, so a second call replaces the first.
template <class Self>
Self& TweenRefBase<Self>::OnStart(std::function<void()> fn) {
    if (Tween* t = Get()) t->onStart = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::OnUpdate(std::function<void()> fn) {
    if (Tween* t = Get()) t->onUpdate = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::OnStepComplete(std::function<void()> fn) {
    if (Tween* t = Get()) t->onStepComplete = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::OnComplete(std::function<void()> fn) {
    if (Tween* t = Get()) t->onComplete = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::OnKill(std::function<void()> fn) {
    if (Tween* t = Get()) t->onKill = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::Pause() {
    if (_manager) _manager->Pause(_handle);
    return Me();
}

template <class Self>
Self& TweenRefBase<Self>::Play() {
    if (_manager) _manager->Play(_handle);
    return Me();
}

template <class Self>
void TweenRefBase<Self>::Kill(bool complete) {
    if (_manager) _manager->Kill(_handle, complete);
}

template <class Self>
bool TweenRefBase<Self>::IsRunning() const {
    return _manager && _manager->IsRunning(_handle);
}

template <class Self>
bool TweenRefBase<Self>::IsPlaying() const {
    return _manager && _manager->IsPlaying(_handle);
}

// Unlike the setters this does not test for an ended record: the last figures can be read until
// the record is freed, then 0.
template <class Self>
double TweenRefBase<Self>::Elapsed(bool includeLoops) const {
    return _manager ? _manager->Elapsed(_handle, includeLoops) : 0.0;
}

template <class Self>
double TweenRefBase<Self>::Duration(bool includeLoops) const {
    return _manager ? _manager->Duration(_handle, includeLoops) : 0.0;
}

// The member definitions are in this file and the header declares these instantiations extern, so
// a further reference type needs its own line here.
template class TweenRefBase<TweenRef>;
template class TweenRefBase<SequenceRef>;

// ---- sequences -----------------------------------------------------------------------------

namespace {

// A sequence can be built only until it starts.
Tween* Editable(Tween* t) {
    return t && t->isSequence && !t->_started ? t : nullptr;
}

}  // namespace

// Starts at the present end: after 2 s of tweens and an interval of 1 s, the next begins at 3. A
// refused tween is passed over silently and keeps playing on its own.
SequenceRef& SequenceRef::Append(TweenHandle tween) {
    if (Tween* s = Editable(Get())) _manager->AddToSequence(_handle, tween, s->duration);
    return *this;
}

SequenceRef& SequenceRef::Insert(double time, TweenHandle tween) {
    if (Editable(Get())) _manager->AddToSequence(_handle, tween, time);
    return *this;
}

SequenceRef& SequenceRef::Join(TweenHandle tween) {
    if (Tween* s = Editable(Get())) _manager->AddToSequence(_handle, tween, s->lastStart);
    return *this;
}

// The gap survives the start, where the duration is only ever raised.
SequenceRef& SequenceRef::AppendInterval(double seconds) {
    if (Tween* s = Editable(Get())) s->duration += std::max(0.0, seconds);
    return *this;
}

SequenceRef& SequenceRef::PrependInterval(double seconds) {
    if (Tween* s = Editable(Get())) {
        seconds = std::max(0.0, seconds);
        // All starts move by the same amount, so their order holds. lastStart moves too, or a
        // following Join would land too early: a 2 s tween at 0 with 1 s prepended starts at 1 and
        // ends at 3.
        for (SequenceItem& item : s->items) item.start += seconds;
        s->lastStart += seconds;
        s->duration += seconds;
    }
    return *this;
}

// Start and end are the same time, so it takes up no room. The end of the timeline counts as
// reached, so a callback placed there still runs.
SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (Tween* s = Editable(Get())) s->AddItem({s->duration, {}, std::move(fn)}, s->duration);
    return *this;
}

SequenceRef& SequenceRef::InsertCallback(double time, std::function<void()> fn) {
    if (Tween* s = Editable(Get())) {
        time = std::max(0.0, time);
        s->AddItem({time, {}, std::move(fn)}, time);
    }
    return *this;
}

}  // namespace wx
