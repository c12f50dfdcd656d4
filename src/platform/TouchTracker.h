#pragma once
// Turns touch events (down, move, up at any time) into what a frame sees: each finger once per
// frame with its movement since the last frame and a phase. A finger that goes down and up between
// two frames is still seen as Began, then Ended, so a quick tap is never lost. Finger ids are
// small numbers reused after release, as phones report them, whatever ids the events carry.

#include "platform/Platform.h"

#include <vector>

namespace wx {

class TouchTracker {
public:
    /// A finger touched down at (x, y); `sourceId` is the event source's identifier.
    void Down(long sourceId, float x, float y);
    /// A finger moved; unknown ids are ignored.
    void Move(long sourceId, float x, float y);
    /// A finger moved by (dx, dy), its x kept within [0, wrapWidth) by jumps the frame does not
    /// see as movement (for a finger that slides on and on, such as a held key's); unknown ids are
    /// ignored.
    void Slide(long sourceId, float dx, float dy, float wrapWidth);
    /// A finger lifted (or the touch was cancelled) at (x, y); unknown ids are ignored.
    void Up(long sourceId, float x, float y);
    /// A finger lifted where it last was.
    void Up(long sourceId);
    /// Every finger moves to (x * scaleX, y * scaleY + offsetY), as if it had always been there:
    /// for a surface whose pixels changed size under the fingers.
    void Remap(float scaleX, float scaleY, float offsetY);
    /// The touches of the next frame, then forgets fingers reported as Ended.
    std::vector<Touch> NextFrame();
    /// Fingers currently tracked (down, or up but not yet reported).
    size_t Count() const { return _fingers.size(); }

private:
    struct Finger {
        long sourceId = 0;
        int fingerId = 0;
        float x = 0, y = 0;            // latest position
        float frameX = 0, frameY = 0;  // position the last frame saw
        bool began = true;             // not yet reported
        bool ended = false;            // lifted
        bool gone = false;             // lifted and reported
    };
    Finger* Find(long sourceId);
    int FreeFingerId() const;

    std::vector<Finger> _fingers;  // in touch-down order: the first is the primary finger
};

/// Sets the mouse fields from the primary (first) touch, as phone engines do, so code written for
/// either plays the same. The movement is the finger's own: when the primary finger lifts and
/// another still down takes over, the mouse moves on from there without a jump between the two.
/// `primaryDown` carries whether the primary finger was down from one frame to the next.
void MouseFromPrimaryTouch(InputState& in, bool& primaryDown);

}  // namespace wx
