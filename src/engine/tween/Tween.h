#pragma once
// The record of one tween or sequence as the TweenManager keeps it. Game code reaches it only
// through TweenRef / SequenceRef and the manager's handle operations.

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace wx {

/// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

/// Loop count meaning "forever" (as is -1).
inline constexpr int kEndlessLoops = 2147483647;

/// One entry on a sequence's timeline: a child tween or a callback, at a time in seconds.
struct SequenceItem {
    double start = 0;
    TweenHandle tween;  ///< none for a callback
    std::function<void()> callback;
};

struct Tween {
    // Settings, fixed once it starts (the callbacks may change any time).
    double duration = 0;  ///< seconds of one loop (a sequence: its timeline's length)
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;  ///< replaces ease when set
    bool relative = false;
    bool from = false;
    bool unscaled = false;
    ObjectHandle target;  ///< dies silently with this object when set
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    std::unique_ptr<TweenValue> value;  ///< null for a sequence
    bool isSequence = false;
    std::vector<SequenceItem> items;  ///< sorted by start; ties keep the order they were added
    double lastStart = 0;             ///< start of the last child added (Join)

    TweenHandle self;
    TweenHandle parent;  ///< the sequence that owns it, none at top level

    // Run-time state.
    double _elapsed = 0;    ///< seconds ticked since it was made, delay included (top level only)
    double _position = -1;  ///< seconds into the loops, -1 before the first render
    double _seqTime = -1;   ///< a sequence's timeline time, -1 before its start
    int _loop = 0;
    bool _started = false;
    bool _paused = false;
    bool _ended = false;  ///< completed, killed or gone with its target: not running any more
    bool _completeFired = false;

    bool Endless() const { return loops < 0 || loops == kEndlessLoops; }
    /// Seconds of all loops (infinity when endless), without the delay.
    double FullDuration() const {
        return Endless() ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    /// Puts an entry on a sequence's timeline after those starting no later; the timeline grows to end.
    void AddItem(SequenceItem item, double end) {
        auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                   [](double t, const SequenceItem& i) { return t < i.start; });
        items.insert(at, std::move(item));
        duration = std::max(duration, end);
    }
    /// Eased progress of a fraction of one loop.
    float Eased(float fraction) const {
        return customEase ? customEase(fraction) : EaseValue(ease, fraction);
    }
};

}  // namespace wx
