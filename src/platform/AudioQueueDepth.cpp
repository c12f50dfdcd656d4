#include "platform/AudioQueueDepth.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace wx {

int AudioQueueDepth::FrameTook(double dt, bool ranDry) {
    _recent[static_cast<size_t>(_next)] = dt;
    _next = (_next + 1) % kWindow;
    // The second longest: a frame time seen twice in the window, not a lone stall.
    std::array<double, kWindow> sorted = _recent;
    std::nth_element(sorted.begin(), sorted.begin() + 1, sorted.end(), std::greater<>());
    if (ranDry && dt <= kOrdinaryFrame * sorted[1]) _dryFrame = dt;
    // Kept while frames that long keep coming.
    if (_dryFrame > 0 && dt >= _dryFrame) {
        _dryLeft = kDryMemorySeconds;
    } else if ((_dryLeft -= dt) <= 0) {
        _dryFrame = 0;
    }
    const double frame = std::max(sorted[1], _dryFrame);
    // Until the next pump the device takes every update that falls in the frame (a quarter
    // more for uneven frames), each one whole, and half an update more for a device that
    // catches up on a late one.
    const double updates = std::ceil(1.25 * frame * Platform::kAudioRate / _update) + 0.5;
    const auto buffers = static_cast<int>(std::ceil(updates * _update / kBufferFrames));
    return std::clamp(buffers, 1, kMaxBuffers);
}

}  // namespace wx
