#pragma once
// How many buffers the sound output keeps queued ahead of the device, from the frame times it is
// pumped at: enough to last until the next pump, and no more, since every queued buffer delays a
// sound started now. One slow frame is a gap whatever is queued, so only frame times that recur
// grow the queue; they leave it again within kWindow frames. A frame of ordinary length that still
// ran the queue dry (a rare long one among short ones, a device that took two updates at once) is
// kept as the least frame time until no frame as long has come for kDryMemorySeconds, so it does
// not happen again.

#include <array>

namespace wx {

class AudioQueueDepth {
public:
    /// Small buffers, so the queue follows the frame time closely (5.8 ms each).
    static constexpr int kBufferFrames = 256;
    /// About 370 ms: a machine drawing under 5 frames a second has gaps.
    static constexpr int kMaxBuffers = 64;
    static constexpr int kWindow = 16;

    /// `deviceUpdate`: the frames the device takes from the queue at a time.
    explicit AudioQueueDepth(int deviceUpdate = 1024) : _update(deviceUpdate) {}

    static constexpr double kDryMemorySeconds = 10;
    /// A frame up to this many times the second longest of the window is an ordinary one.
    static constexpr double kOrdinaryFrame = 2;

    /// A frame of `dt` seconds passed (`ranDry`: the device found the queue empty during it);
    /// returns the buffers to keep queued until the next pump.
    int FrameTook(double dt, bool ranDry = false);

private:
    int _update;
    // Until frames are seen, assume 30 a second: the start neither gaps nor lags much.
    std::array<double, kWindow> _recent = [] {
        std::array<double, kWindow> a{};
        a.fill(1.0 / 30);
        return a;
    }();
    int _next = 0;
    double _dryFrame = 0;  ///< the ordinary frame that last ran the queue dry
    double _dryLeft = 0;   ///< seconds it is still kept
};

}  // namespace wx
