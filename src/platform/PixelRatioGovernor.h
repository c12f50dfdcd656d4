#pragma once
// Chooses the drawing buffer's pixels per CSS pixel for the browser: the device's ratio, capped
// (a phone at ratio 3 would draw 2.25 times the pixels of ratio 2 for little visible gain), and
// lowered a step at a time while frames run long. It never goes below 1, so text stays at least
// as sharp as the page's own, and it never climbs back within a run (no flicker between sizes).

#include "platform/FrameTimeWindow.h"

namespace wx {

class PixelRatioGovernor {
public:
    static constexpr double kMaxRatio = 2.0;
    static constexpr double kMinRatio = 1.0;
    static constexpr double kStep = 0.25;
    /// Frames longer than this count as long (a little under 30 frames per second).
    static constexpr double kLongFrame = 1.0 / 28.0;
    /// Seconds from the start after which the ratio holds (the page also stops asking once the
    /// player has touched the game): a new buffer size under a level in play moves every finger's
    /// pixels, and the run's replay, recorded in the old ones, would go astray. At five frames a
    /// second the steps from 2 to 1 take two of them.
    static constexpr double kSettleSeconds = 4.0;

    explicit PixelRatioGovernor(double deviceRatio = 1.0) { SetDeviceRatio(deviceRatio); }

    /// The device's ratio (devicePixelRatio) changed, for instance on a move to another screen.
    void SetDeviceRatio(double deviceRatio);
    /// One frame took `seconds`; returns true when Ratio() changed.
    bool FrameTook(double seconds);
    double Ratio() const;

private:
    double _device = 1.0;
    double _limit = kMaxRatio;  // lowered by long frames
    FrameTimeWindow _window;
    double _elapsed = 0;
};

}  // namespace wx
