#pragma once
// Steering from the keyboard on a desktop (arrows, A and D): while a side is held, a finger of its
// own slides sideways at a steady share of the surface's width per second, so a key held for the
// same time steers as far at any frame rate. The finger sits just below the surface, where it
// presses no button; touching it down starts a run as any first touch does.

#include "platform/TouchTracker.h"

namespace wx {

class KeySteering {
public:
    enum class Side { Left, Right };
    /// Surface widths the finger slides per second of a key held.
    static constexpr float kWidthsPerSecond = 0.6f;

    /// A steering key went down or up.
    void Key(Side side, bool down);
    /// Lets go of every key (the window lost the focus, so their releases will not be seen).
    void ReleaseAll() { _left = _right = false; }
    /// Moves the key finger (`sourceId` in `touches`) on by a frame of `dt` seconds, on a surface
    /// `width` pixels wide; puts it down or lifts it as keys went down or up.
    void Frame(TouchTracker& touches, long sourceId, double dt, float width);

private:
    bool _left = false, _right = false;
    bool _tapped = false;  // a key went down since the last frame, however briefly
    bool _down = false;    // the finger is down
    double _owed = 0;      // seconds of sliding the first frame could not show as movement
};

}  // namespace wx
