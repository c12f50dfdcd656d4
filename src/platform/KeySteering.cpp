/*
 * Key events only set flags; Frame turns them into one finger's down, slides and up.
 */
#include "platform/KeySteering.h"

namespace wx {

void KeySteering::Key(Side side, bool down) {
    (side == Side::Left ? _left : _right) = down;
    // Lets a press and release between two frames still put the finger down.
    if (down) _tapped = true;
}

void KeySteering::Frame(TouchTracker& touches, long sourceId, double dt, float width) {
    const int direction = (_right ? 1 : 0) - (_left ? 1 : 0);
    const bool held = _left || _right;
    if (!_down) {
        if (!held && !_tapped) return;
        // A touch's first frame carries no movement: this frame's slide comes with the next.
        touches.Down(sourceId, width / 2, -1);
        _down = true;
        _owed = direction * dt;
    } else {
        // With 0.1 s frames, right held and width 1000, the first slide is 0.2 * 0.6 * 1000 = 120
        // pixels.
        const double seconds = _owed + direction * dt;
        _owed = 0;
        touches.Slide(sourceId, static_cast<float>(seconds * kWidthsPerSecond * width), 0, width);
        if (!held) {
            touches.Up(sourceId);
            _down = false;
        }
    }
    _tapped = false;
}

}  // namespace wx
