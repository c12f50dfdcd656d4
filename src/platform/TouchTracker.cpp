#include "platform/TouchTracker.h"

#include <algorithm>

namespace wx {

TouchTracker::Finger* TouchTracker::Find(long sourceId) {
    for (Finger& f : _fingers) {
        if (f.sourceId == sourceId && !f.ended) return &f;
    }
    return nullptr;
}

int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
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

void TouchTracker::Up(long sourceId, float x, float y) {
    if (Finger* f = Find(sourceId)) {
        f->x = x;
        f->y = y;
        f->ended = true;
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
            f.gone = f.ended;
        }
        f.frameX = f.x;
        f.frameY = f.y;
        touches.push_back(t);
    }
    std::erase_if(_fingers, [](const Finger& f) { return f.gone; });
    return touches;
}

}  // namespace wx
