/*
 * Collects touch events into a list of fingers and turns that list into one Touch per finger when
 * a frame asks for it. Down appends a finger, Move, Slide and Up change the live finger with the
 * same source id, and NextFrame reports the fingers and drops those whose end it has reported.
 * Until then a lifted finger stays listed, so one source id can have several entries, of which at
 * most one is live. MouseFromPrimaryTouch derives the mouse fields from a frame's first touch.
 */
#include "platform/TouchTracker.h"

#include <algorithm>
#include <cmath>

namespace wx {

TouchTracker::Finger* TouchTracker::Find(long sourceId) {
    for (Finger& f : _fingers) {
        if (f.sourceId == sourceId && !f.ended) return &f;
    }
    return nullptr;
}

int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        // Ended fingers still in the list hold on to their ids, so a new touch cannot share one
        // with them: with ids 0 and 2 listed, the next is 1.
        const bool used =
            std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::Down(long sourceId, float x, float y) {
    if (Finger* stale = Find(sourceId)) stale->ended = true;  // a missed "up": end the old finger
    _fingers.push_back(Finger{sourceId, FreeFingerId(), x, y, x, y});
}

void TouchTracker::Move(long sourceId, float x, float y) {
    if (Finger* f = Find(sourceId)) {
        f->x = x;
        f->y = y;
    }
}

void TouchTracker::Slide(long sourceId, float dx, float dy, float wrapWidth) {
    Finger* f = Find(sourceId);
    if (!f) return;
    f->x += dx;
    f->y += dy;
    if (wrapWidth > 0) {
        // Both positions shift by the same whole widths, so their difference stays the real
        // movement. With width 100, x and frameX 95 and dx 10, x becomes 105 and then 5, frameX
        // becomes -5, and the delta is still 10.
        const float wrap = std::floor(f->x / wrapWidth) * wrapWidth;
        f->x -= wrap;
        f->frameX -= wrap;
    }
}

void TouchTracker::Up(long sourceId, float x, float y) {
    if (Finger* f = Find(sourceId)) {
        f->x = x;
        f->y = y;
        f->ended = true;
    }
}

void TouchTracker::Up(long sourceId) {
    if (Finger* f = Find(sourceId)) f->ended = true;
}

void TouchTracker::Remap(float scaleX, float scaleY, float offsetY) {
    for (Finger& f : _fingers) {
        f.x *= scaleX;
        f.frameX *= scaleX;
        f.y = f.y * scaleY + offsetY;
        f.frameY = f.frameY * scaleY + offsetY;
    }
}

std::vector<Touch> TouchTracker::NextFrame() {
    std::vector<Touch> touches;
    touches.reserve(_fingers.size());
    for (Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.x = f.x;
        t.y = f.y;
        if (f.began) {
            t.phase = Touch::Phase::Began;  // no movement yet as far as the game knows
            f.began = false;
        } else {
            t.deltaX = f.x - f.frameX;
            t.deltaY = f.y - f.frameY;
            const bool moved = t.deltaX != 0 || t.deltaY != 0;
            t.phase = f.ended ? Touch::Phase::Ended : moved ? Touch::Phase::Moved : Touch::Phase::Stationary;
            // Set only outside the Began branch, so a finger that ended before its first report
            // survives one more call to be reported as Ended.
            f.gone = f.ended;
        }
        f.frameX = f.x;
        f.frameY = f.y;
        touches.push_back(t);
    }
    std::erase_if(_fingers, [](const Finger& f) { return f.gone; });
    return touches;
}

void MouseFromPrimaryTouch(InputState& in, bool& primaryDown) {
    bool pressed = false, released = false;
    if (!in.touches.empty()) {
        const Touch& primary = in.touches.front();
        in.mouseDown = primary.phase != Touch::Phase::Ended;
        pressed = primary.phase == Touch::Phase::Began;
        released = primary.phase == Touch::Phase::Ended;
        in.mouseDeltaX = primary.deltaX;
        in.mouseDeltaY = primary.deltaY;
        in.mouseX = primary.x;
        in.mouseY = primary.y;
        primaryDown = in.mouseDown;
    } else {
        // Touches that vanish while the primary finger was down count as a release, reported once
        // because primaryDown is cleared next.
        released = primaryDown;
        primaryDown = false;
        in.mouseDown = false;
        in.mouseDeltaX = in.mouseDeltaY = 0;
    }
    in.mousePressed = pressed;
    in.mouseReleased = released;
}

}  // namespace wx
