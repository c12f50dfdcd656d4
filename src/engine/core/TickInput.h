#pragma once
// Hands the display's frames of input to the ticks of play. The platform fills its input once per
// drawn frame, while play ticks at its own rate: a frame may fall between two ticks or hold several.
// Each tick sees every frame not yet seen, merged, so a finger's movement is counted once, and a
// touch that went down (or up) is seen going down (or up) by exactly one tick. Frames whose merge
// would hide a tap (down and up of the same finger) wait for the next tick.

#include "platform/Platform.h"

#include <deque>

namespace wx {

class TickInput {
public:
    /// A drawn frame's input, as the platform filled it.
    void PushFrame(const InputState& frame);
    /// The input of the next tick: the frames since the last tick, or the settled state of the last
    /// tick (fingers still down, no movement, no presses) when no frame came in between.
    const InputState& NextTick();
    /// The input of the current tick.
    const InputState& Current() const { return _current; }

private:
    static bool CanMerge(const InputState& into, const InputState& frame);
    static void Merge(InputState& into, const InputState& frame);
    static InputState Settled(const InputState& tick);

    std::deque<InputState> _frames;
    InputState _current;
};

}  // namespace wx
