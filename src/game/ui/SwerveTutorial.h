#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiRect;

/// The hand that sweeps left and right until the first touch.
class SwerveTutorial : public Component {
public:
    // Set with the scene.
    float leftMostXPixel = 0;         ///< hand's anchored x at the left end, canvas units
    float rightMostXPixel = 0;        ///< at the right end
    float handPeriod = 1;             ///< seconds for one sweep
    UiRect* handTransform = nullptr;  ///< the tutorial's own hand, built with it

    /// Puts the hand at the left end and sweeps it back and forth without end.
    void StartTutorialTween();
    /// Stops the sweep where it stands.
    void StopTutorialTween();

private:
    TweenHandle _handTween;
};

}  // namespace wx
