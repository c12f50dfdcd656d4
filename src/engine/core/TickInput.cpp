/*
 * Queues drawn frames of input and hands them to the ticks, oldest entry first. A pushed frame is
 * folded into the newest entry unless that would put two edges of one finger, or of the mouse,
 * into the same tick. When the queue is empty, a tick gets the last state again with its edges and
 * movement taken out.
 */
#include "engine/core/TickInput.h"

#include <algorithm>

namespace wx {

namespace {

constexpr size_t kMaxQueuedFrames = 8;  // taps faster than ticks, for a moment at most

const Touch* FindFinger(const InputState& input, int fingerId) {
    for (const Touch& t : input.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace

void TickInput::PushFrame(const InputState& frame) {
    // With eight entries waiting, a ninth frame is merged even where CanMerge refuses, so the
    // queue cannot grow further.
    if (!_frames.empty() && (_frames.size() >= kMaxQueuedFrames || CanMerge(_frames.back(), frame)))
        Merge(_frames.back(), frame);
    else
        _frames.push_back(frame);
}

const InputState& TickInput::NextTick() {
    if (_frames.empty()) {
        _current = Settled(_current);
    } else {
        _current = std::move(_frames.front());
        _frames.pop_front();
    }
    return _current;
}

bool TickInput::CanMerge(const InputState& into, const InputState& frame) {
    // A press in one frame and a release in the next stay apart, and two ticks see them in order.
    if ((into.mousePressed || into.mouseReleased) && (frame.mousePressed || frame.mouseReleased))
        return false;
    for (const Touch& t : frame.touches) {
        const Touch* was = FindFinger(into, t.fingerId);
        if (!was) continue;
        const bool wasEdge = was->phase == Touch::Phase::Began || was->phase == Touch::Phase::Ended;
        const bool isEdge = t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Ended;
        // Began followed by Moved may merge; Began followed by Ended may not, nor Ended followed
        // by Began under a reused id.
        if (wasEdge && isEdge) return false;
    }
    return true;
}

void TickInput::Merge(InputState& into, const InputState& frame) {
    std::vector<Touch> touches;
    touches.reserve(frame.touches.size() + into.touches.size());
    // Fingers the newer frame no longer reports ended in the older one: keep them, so the tick
    // sees them end.
    for (const Touch& was : into.touches)
        if (!FindFinger(frame, was.fingerId)) touches.push_back(was);
    for (Touch t : frame.touches) {
        if (const Touch* was = FindFinger(into, t.fingerId)) {
            t.deltaX += was->deltaX;
            t.deltaY += was->deltaY;
            if (was->phase == Touch::Phase::Began)
                t.phase = Touch::Phase::Began;
            else if (t.phase == Touch::Phase::Stationary && (t.deltaX != 0 || t.deltaY != 0))
                t.phase = Touch::Phase::Moved;
        }
        touches.push_back(t);
    }
    // The primary finger stays first: order by when the fingers went down is the platform's, and
    // the older frame's order holds it.
    std::stable_sort(touches.begin(), touches.end(), [&](const Touch& a, const Touch& b) {
        // Fingers new to the entry share the last rank, and the stable sort keeps their order: 1,
        // 2 merged with 2, 3, 1 gives 1, 2, 3.
        auto rank = [&](const Touch& t) {
            for (size_t i = 0; i < into.touches.size(); ++i)
                if (into.touches[i].fingerId == t.fingerId) return i;
            return into.touches.size();
        };
        return rank(a) < rank(b);
    });
    // Replaced only now, since FindFinger and rank read the older touches above.
    into.touches = std::move(touches);
    into.mouseDown = frame.mouseDown;
    into.mousePressed = into.mousePressed || frame.mousePressed;
    into.mouseReleased = into.mouseReleased || frame.mouseReleased;
    into.mouseX = frame.mouseX;
    into.mouseY = frame.mouseY;
    into.mouseDeltaX += frame.mouseDeltaX;
    into.mouseDeltaY += frame.mouseDeltaY;
}

InputState TickInput::Settled(const InputState& tick) {
    InputState s = tick;
    // The previous tick has already seen these fingers end.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : s.touches) {
        t.deltaX = t.deltaY = 0;
        t.phase = Touch::Phase::Stationary;
    }
    s.mousePressed = s.mouseReleased = false;
    s.mouseDeltaX = s.mouseDeltaY = 0;
    return s;
}

}  // namespace wx
