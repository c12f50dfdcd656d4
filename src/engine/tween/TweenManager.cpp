/*
 * Creates, plays and frees tweens and sequences. Records live in a handle store, and _active lists
 * the handles that Tick walks; a tween put into a sequence leaves that list and is moved by its
 * parent alone. Each tick goes from Advance through Render, which works out the loop, to
 * RenderLoop, which either applies a value or moves a sequence's timeline and with it the
 * children. Ending only marks a record and asks for a sweep, so a Tween reference stays usable
 * through the callbacks of a tick.
 */
#include "engine/tween/TweenManager.h"

// How a tween plays: every frame its elapsed time grows by the frame time, and the value is set
// from that total alone (loop and fraction within it), never by stepping the value. A sequence
// sets its timeline time the same way and renders each child at its time within its slot, in
// timeline order going forwards and in reverse going backwards, so the child that comes later
// reads its start value after the earlier ones have written theirs.
//
// Callbacks may kill, complete or create tweens: records are only freed in Sweep() after the tick,
// and every step re-checks Gone() after calling out.

#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace wx {

namespace {

// Copied before the call: a callback may replace itself through its TweenRef.
void Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto call = fn;
    call();
}

// A child's endless loops play once within its sequence.
bool PlaysOnce(const Tween& t) {
    // A sequence needs a finite length for each slot, which an endless child could not give.
    return t.Endless() && t.parent;
}
double PlayLength(const Tween& t) {
    return PlaysOnce(t) ? t.duration : t.FullDuration();
}
int LastLoop(const Tween& t) {
    return PlaysOnce(t) ? 0 : t.loops - 1;
}
// Room a child takes on the timeline: delay 0.5 and 3 loops of 1 second need 3.5 seconds.
double SlotLength(const Tween& child) {
    return child.delay + PlayLength(child);
}

// Whole loops played one by one in a single step, with their step callbacks; beyond this the
// earlier ones are skipped.
constexpr int kMaxLoopsPerStep = 16;

// A custom ease replaces the enum one, so both have to be checked.
bool IsLinear(const Tween& t) {
    return !t.customEase && t.ease == Ease::Linear;
}

}  // namespace

TweenManager::TweenManager(Scene& scene) : _scene(scene) {}

TweenManager::~TweenManager() = default;

// ---- creation ------------------------------------------------------------------------------

TweenRef TweenManager::Add(std::unique_ptr<TweenValue> value, double duration, ObjectHandle target) {
    auto t = std::make_unique<Tween>();
    // A negative duration counts as 0; such a tween, unless endless, reaches its end in the step
    // that starts it.
    t->duration = std::max(0.0, duration);
    t->value = std::move(value);
    t->target = target;
    // The reference outlives the move below, because only the owning pointer moves and the record
    // stays where it is on the heap.
    Tween& ref = *t;
    ref.self = _tweens.Add(std::move(t));
    _active.push_back(ref.self);
    return {this, ref.self};
}

TweenRef TweenManager::Move(Transform& t, const glm::vec3& end, double duration, Space space) {
    // The lambdas hold the bare Transform pointer. The owner's handle goes along as target, and it
    // is checked before each render so that a tween whose object is gone no longer uses the
    // pointer.
    Transform* tr = &t;
    if (space == Space::Local)
        return Add(
            std::make_unique<AccessorValue<glm::vec3>>(
                [tr] { return tr->localPosition; }, [tr](const glm::vec3& v) { tr->localPosition = v; }, end),
            duration, t.Owner().Handle());
    return Add(std::make_unique<AccessorValue<glm::vec3>>(
                   [tr] { return tr->Position(); }, [tr](const glm::vec3& v) { tr->SetPosition(v); }, end),
               duration, t.Owner().Handle());
}

TweenRef TweenManager::Move(SceneObject& o, const glm::vec3& end, double duration, Space space) {
    return Move(o.GetTransform(), end, duration, space);
}

TweenRef TweenManager::MoveAxis(Transform& t, int axis, float end, double duration, Space space) {
    Transform* tr = &t;
    // An axis outside 0 to 2 is clamped to the nearest valid one.
    const int i = std::clamp(axis, 0, 2);
    const bool local = space == Space::Local;
    auto get = [tr, i, local] { return local ? tr->localPosition[i] : tr->Position()[i]; };
    auto set = [tr, i, local](const float& v) {
        if (local) {
            tr->localPosition[i] = v;
        } else {
            // Reads the current world position on each write and replaces one component, so other
            // tweens may drive the other axes at the same time.
            glm::vec3 p = tr->Position();
            p[i] = v;
            tr->SetPosition(p);
        }
    };
    return Add(std::make_unique<AccessorValue<float>>(get, set, end), duration, t.Owner().Handle());
}

namespace {

QuatGetter RotationGetter(Transform* tr, Space space) {
    if (space == Space::Local) return [tr] { return tr->localRotation; };
    return [tr] { return tr->Rotation(); };
}

QuatSetter RotationSetter(Transform* tr, Space space) {
    if (space == Space::Local) return [tr](const glm::quat& q) { tr->localRotation = q; };
    return [tr](const glm::quat& q) { tr->SetRotation(q); };
}

}  // namespace

TweenRef TweenManager::Rotate(Transform& t, const glm::quat& end, double duration, Space space) {
    return Add(
        std::make_unique<ShortestRotationValue>(RotationGetter(&t, space), RotationSetter(&t, space), end),
        duration, t.Owner().Handle());
}

TweenRef TweenManager::RotateEuler(Transform& t, const glm::vec3& endDegrees, double duration, Space space) {
    return Add(std::make_unique<EulerRotationValue>(RotationGetter(&t, space), RotationSetter(&t, space),
                                                    endDegrees),
               duration, t.Owner().Handle());
}

TweenRef TweenManager::SpinLocal(Transform& t, const glm::vec3& axis, float degrees, double duration) {
    return Add(std::make_unique<AxisSpinValue>(RotationGetter(&t, Space::Local),
                                               RotationSetter(&t, Space::Local), axis, degrees),
               duration, t.Owner().Handle());
}

TweenRef TweenManager::Scale(Transform& t, const glm::vec3& end, double duration) {
    Transform* tr = &t;
    return Add(std::make_unique<AccessorValue<glm::vec3>>(
                   [tr] { return tr->localScale; }, [tr](const glm::vec3& v) { tr->localScale = v; }, end),
               duration, t.Owner().Handle());
}

TweenRef TweenManager::Color(ColorGetter get, ColorSetter set, const glm::vec4& end, double duration) {
    // With no target nothing ends this tween when its object goes, so whatever the accessors refer
    // to must live until the tween has ended. The same holds for Fade and AnchorPos.
    return Add(std::make_unique<AccessorValue<glm::vec4>>(std::move(get), std::move(set), end), duration, {});
}

TweenRef TweenManager::Fade(std::function<float()> get, std::function<void(const float&)> set, float end,
                            double duration) {
    return Add(std::make_unique<AccessorValue<float>>(std::move(get), std::move(set), end), duration, {});
}

TweenRef TweenManager::AnchorPos(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                                 const glm::vec2& end, double duration) {
    return Add(std::make_unique<AccessorValue<glm::vec2>>(std::move(get), std::move(set), end), duration, {});
}

SequenceRef TweenManager::Sequence() {
    TweenRef r = Add(nullptr, 0, {});
    Tween& t = *Find(r.Handle());
    t.isSequence = true;
    // Linear in place of the default OutQuad, so the timeline runs at an even pace and RenderLoop
    // can use exact times.
    t.ease = Ease::Linear;
    return {this, r.Handle()};
}

bool TweenManager::AddToSequence(TweenHandle sequence, TweenHandle child, double time) {
    Tween* seq = Find(sequence);
    Tween* c = Find(child);
    // The timeline is fixed once the sequence starts, and a child must be unstarted and without a
    // parent, or two owners would drive it.
    if (!seq || !c || seq == c || !seq->isSequence || seq->_started || seq->_ended) return false;
    if (c->_started || c->_ended || c->parent) return false;
    // Walks up from the sequence through its ancestors; a child found there would close a ring,
    // and the walks over parents and children would not end.
    for (const Tween* p = seq; p; p = Find(p->parent))
        if (p == c) return false;  // it would own itself
    c->parent = sequence;
    _needsSweep = true;  // it leaves the top level
    // A time before the start is moved to 0. A child added at 2 with delay 0.5 and two loops of 1
    // second makes the timeline at least 4.5 seconds long.
    time = std::max(0.0, time);
    seq->lastStart = time;
    seq->AddItem({time, child, {}}, time + SlotLength(*c));
    return true;
}

// ---- queries -------------------------------------------------------------------------------

Tween* TweenManager::Find(TweenHandle h) {
    auto* p = _tweens.Get(h);
    return p ? p->get() : nullptr;
}

const Tween* TweenManager::Find(TweenHandle h) const {
    auto* p = _tweens.Get(h);
    return p ? p->get() : nullptr;
}

bool TweenManager::TargetAlive(const Tween& t) const {
    // A tween without a target does not depend on any object.
    if (!t.target) return true;
    const SceneObject* o = _scene.Resolve(t.target);
    return o && !o->IsDestroyed();
}

// Not a plain query: when the target has died it also ends the tween, without onKill. The const
// queries call TargetAlive instead.
bool TweenManager::Gone(Tween& t) {
    if (t._ended) return true;
    if (TargetAlive(t)) return false;
    End(t, false);
    return true;
}

bool TweenManager::IsRunning(TweenHandle h) const {
    // A child runs only while every sequence above it does, so the walk goes up to the top level.
    // A handle that no longer resolves ends the loop and gives false.
    for (const Tween* t = Find(h); t; t = Find(t->parent)) {
        if (t->_ended || !TargetAlive(*t)) return false;
        if (!t->parent) return true;
    }
    return false;
}

bool TweenManager::IsPlaying(TweenHandle h) const {
    if (!IsRunning(h)) return false;
    for (const Tween* t = Find(h); t; t = Find(t->parent))
        if (t->_paused) return false;
    return true;
}

double TweenManager::Elapsed(TweenHandle h, bool includeLoops) const {
    const Tween* t = Find(h);
    if (!t || t->_position < 0) return 0;
    // With duration 2, position 5 and _loop 2 this gives 1 second into the current loop.
    return includeLoops ? t->_position : t->_position - t->_loop * t->duration;
}

double TweenManager::Duration(TweenHandle h, bool includeLoops) const {
    const Tween* t = Find(h);
    if (!t) return 0;
    return includeLoops ? t->FullDuration() : t->duration;
}

size_t TweenManager::RunningCount() const {
    size_t n = 0;
    for (TweenHandle h : _active) {
        const Tween* t = Find(h);
        // A sequence counts as one, without its children; ended entries may still be listed until
        // the next sweep.
        if (t && !t->parent && !t->_ended && TargetAlive(*t)) ++n;
    }
    return n;
}

// ---- control -------------------------------------------------------------------------------

void TweenManager::Kill(TweenHandle h, bool complete) {
    Tween* t = Find(h);
    if (!t || Gone(*t)) return;
    if (!complete) {
        End(*t, true);
        return;
    }
    // Completing an unstarted tween starts it first, delay or not, so its start value is captured
    // and onStart fires before onComplete.
    if (!t->_started) {
        Start(*t, true);
        if (Gone(*t)) return;
    }
    // Has to come before PlayLength, which would be infinite for an endless top-level tween: in
    // loop 3 the count becomes 4, and the end is 4 durations.
    if (t->Endless()) t->loops = t->_loop + 1;  // ends with the loop it is in
    const double end = PlayLength(*t);
    // Skipped when the end is already rendered, so onUpdate does not fire twice for the same
    // position.
    if (t->_position != end) {
        Render(*t, end, true);
        if (Gone(*t)) return;
    }
    Finish(*t);
}

int TweenManager::KillTarget(ObjectHandle target, bool complete) {
    int n = 0;
    // Tweens that callbacks add to the same target lie past this count and are left alone.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenHandle h = _active[i];
        const Tween* t = Find(h);
        // Children are passed over even when they have this target; they end with their sequence.
        if (!t || t->parent || t->_ended || t->target != target) continue;
        Kill(h, complete);
        ++n;
    }
    return n;
}

void TweenManager::Pause(TweenHandle h) {
    if (Tween* t = Find(h)) t->_paused = true;
}

void TweenManager::Play(TweenHandle h) {
    if (Tween* t = Find(h)) t->_paused = false;
}

void TweenManager::KillOrphans() {
    for (TweenHandle h : _active)
        if (Tween* t = Find(h)) Gone(*t);
    // During a tick the records and the list are in use further up the stack, so the sweep is left
    // to Tick.
    if (_ticking == 0) Sweep();
}

// ---- playing -------------------------------------------------------------------------------

void TweenManager::Tick(double scaledDt, double unscaledDt) {
    ++_ticking;
    // Tweens made by callbacks during this tick land past `count`: they start next frame.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = Find(_active[i]);
        // The child's sequence renders it; advancing it here as well would play it twice.
        if (!t || t->parent) continue;
        Advance(*t, t->unscaled ? unscaledDt : scaledDt);
    }
    --_ticking;
    if (_needsSweep) Sweep();
}

void TweenManager::Advance(Tween& t, double dt) {
    // A paused tween gathers no time, its delay included, and a step of zero does not start a
    // tween.
    if (t._paused || Gone(t) || dt <= 0) return;
    t._elapsed += dt;
    // The time beyond the delay is kept: with delay 0.5 and 0.6 elapsed, the tween starts 0.1
    // seconds in.
    const double local = t._elapsed - t.delay;
    if (!t._started) {
        if (local < 0) return;
        Start(t, true);
        if (Gone(t)) return;
    }
    const double full = t.FullDuration();
    const double position = std::min(local, full);
    Render(t, position, true);
    if (Gone(t)) return;
    // An endless tween has an infinite length, so it does not finish here.
    if (position >= full) Finish(t);
}

void TweenManager::Start(Tween& t, bool fire) {
    t._started = true;
    // The start value is read now and not at creation, so it is what the target holds once the
    // delay is over. It comes before onStart, which therefore cannot change it by moving the
    // target.
    if (t.value) t.value->Capture(t.relative, t.from);
    if (t.isSequence) {
        // Children may have had loops or delays set after they were added.
        for (const SequenceItem& item : t.items)
            if (const Tween* c = Find(item.tween))
                t.duration = std::max(t.duration, item.start + SlotLength(*c));
    }
    if (fire) Fire(t.onStart);
}

void TweenManager::Render(Tween& t, double position, bool fire) {
    int loop;
    double local;
    // Handled apart, since the loop number below is found by dividing by the duration.
    if (t.duration <= 0) {
        loop = t.Endless() && !t.parent ? 0 : LastLoop(t);
        local = 0;
    } else if (position >= PlayLength(t)) {
        // The very end belongs to the last loop at its full length, not to a further loop at 0:
        // with 3 loops of 2 seconds, position 5 is loop 2 at 1 second, and position 6 is loop 2 at
        // 2 seconds.
        loop = LastLoop(t);
        local = t.duration;
    } else {
        const double k = std::floor(position / t.duration);
        // Past two billion loops the count stands still but keeps its parity, so a yoyo still
        // knows which way it goes.
        loop = k < 2e9 ? static_cast<int>(k) : 2000000000 + static_cast<int>(std::fmod(k, 2.0));
        local = position - k * t.duration;
    }
    if (loop < t._loop) t._loop = loop;  // a yoyo sequence taking it back
    // A period far shorter than the frame passes many loops at once: only the last whole one is
    // played, so a step costs the same however many loops it covers.
    if (loop - t._loop > kMaxLoopsPerStep) t._loop = loop - 1;
    // Each loop passed is rendered at its end first, so its last value is written and its children
    // and callbacks are played before the next begins.
    while (t._loop < loop) {
        RenderLoop(t, t._loop, t.duration, fire);
        if (Gone(t)) return;
        if (fire) {
            Fire(t.onStepComplete);
            if (Gone(t)) return;
        }
        ++t._loop;
        // A yoyo is not rewound, because its next loop runs back from where this one ended.
        if (t.isSequence && t.loopType == LoopType::Restart) Rewind(t);
    }
    RenderLoop(t, loop, local, fire);
    if (Gone(t)) return;
    t._position = position;
    if (fire) Fire(t.onUpdate);
}

void TweenManager::RenderLoop(Tween& t, int loop, double local, bool fire) {
    // Loops count from 0, so a yoyo goes back on the odd ones.
    const bool back = t.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (t.isSequence && IsLinear(t)) {
        // Exact timeline times, so callbacks at round times are met exactly.
        const double time = std::clamp(back ? t.duration - local : local, 0.0, t.duration);
        MoveTimeline(t, time, fire);
        return;
    }
    // A zero duration counts as fully played, which puts the value at its end, or at its start on
    // a way back.
    const double fraction = t.duration > 0 ? std::clamp(local / t.duration, 0.0, 1.0) : 1.0;
    // The fraction is reversed before easing, so a yoyo retraces the same curve backwards instead
    // of easing anew.
    const float eased = t.Eased(static_cast<float>(back ? 1.0 - fraction : fraction));
    // A value takes overshoot from the ease as it is; a timeline has nothing outside its length,
    // so there the eased progress is clamped.
    if (t.isSequence)
        MoveTimeline(t, std::clamp(static_cast<double>(eased), 0.0, 1.0) * t.duration, fire);
    else if (t.value)
        t.value->Apply(eased);
}

void TweenManager::MoveTimeline(Tween& seq, double time, bool fire) {
    const double prev = seq._seqTime;
    const bool forward = time >= prev;
    seq._seqTime = time;  // first: a callback completing the sequence carries on from here
    const size_t n = seq.items.size();
    for (size_t k = 0; k < n; ++k) {
        // The order matters when children share a property: whichever renders last in the step
        // leaves its value.
        const SequenceItem& item = seq.items[forward ? k : n - 1 - k];
        if (item.tween) {
            Tween* c = Find(item.tween);
            // The time is relative to the child's place on the timeline and is negative before it;
            // RenderChild deals with that.
            if (c && !Gone(*c)) RenderChild(*c, time - item.start, fire);
        } else if (fire && item.callback) {
            // Each step leaves out the time it came from and includes the one it reaches, so a
            // callback at 1.0 fires on the step 0.9 to 1.0 and not again on 1.0 to 1.1. Starting
            // from -1 lets a callback at 0 fire too.
            const bool passed =
                forward ? prev < item.start && item.start <= time : time <= item.start && item.start < prev;
            if (passed) Fire(item.callback);
        }
        if (Gone(seq)) return;
    }
}

void TweenManager::RenderChild(Tween& c, double slotTime, bool fire) {
    const double local = slotTime - c.delay;
    if (!c._started) {
        // A child not reached yet stays unstarted, so its start value is captured only when its
        // turn comes.
        if (local < 0) return;
        Start(c, fire);
        if (Gone(c)) return;
    }
    const double full = PlayLength(c);
    // Once started, a child taken back to before its slot is held at its first position, which
    // puts its start value back.
    const double position = std::clamp(local, 0.0, full);
    // A child resting at its end is not written again, so it does not disturb a later child that
    // drives the same property.
    if (position != c._position) {
        Render(c, position, fire);
        if (Gone(c)) return;
    }
    if (position >= full && !c._completeFired) {
        // The child is not ended here, since a restart or a yoyo of its sequence may still move
        // it.
        c._completeFired = true;
        if (fire) Fire(c.onComplete);
    }
}

void TweenManager::Rewind(Tween& seq) {
    // Runs the timeline backwards without callbacks, so the children go back to their start values
    // in reverse order.
    MoveTimeline(seq, 0, false);
    seq._seqTime = -1;  // callbacks at 0 fire again
    // Cleared so that each child's onComplete fires again in the next loop.
    for (const SequenceItem& item : seq.items)
        if (Tween* c = Find(item.tween)) c->_completeFired = false;
}

void TweenManager::Finish(Tween& t) {
    if (!t._completeFired) {
        // Set before the call, so an onComplete that completes this same tween does not fire
        // itself again. onKill follows from End.
        t._completeFired = true;
        Fire(t.onComplete);
    }
    End(t, true);
}

void TweenManager::End(Tween& t, bool notify) {
    if (t._ended) return;
    // Marked before anything else, so a second End, for example from a kill inside onKill, returns
    // at once.
    t._ended = true;
    _needsSweep = true;
    // Children end without their own onKill; only the tween that was ended directly reports it.
    for (const SequenceItem& item : t.items)
        if (Tween* c = Find(item.tween)) End(*c, false);
    if (notify) Fire(t.onKill);
}

void TweenManager::Sweep() {
    _needsSweep = false;
    size_t kept = 0;
    for (TweenHandle h : _active) {
        const Tween* t = Find(h);
        // Dropping a child's handle here leaves its record alive; FreeTree releases it together
        // with its sequence.
        if (!t || t->parent) continue;  // freed, or owned by a sequence now
        if (t->_ended) {
            FreeTree(h);
            continue;
        }
        // Packs the kept handles to the front in their old order, so tweens go on ticking in the
        // order they were made.
        _active[kept++] = h;
    }
    _active.resize(kept);
}

void TweenManager::FreeTree(TweenHandle h) {
    const Tween* t = Find(h);
    if (!t) return;
    // The child handles are copied out first, because freeing the record destroys its item list.
    std::vector<TweenHandle> children;
    for (const SequenceItem& item : t->items)
        if (item.tween) children.push_back(item.tween);
    _tweens.Free(h);
    for (TweenHandle c : children) FreeTree(c);
}

}  // namespace wx
