#pragma once
// Swings the dropper's parts sideways and back without end.

#include "engine/core/Component.h"

#include <vector>

namespace wx {

class CandleDropperTweener : public Component {
public:
    // Parts of its own station, built with it by the placer and destroyed only with it.
    std::vector<Transform*> tweenTransforms;
    float tweenAmount = 0.3f;
    float tweenDuration = 1.2f;  ///< one swing out and back
    bool tweenRight = true;

protected:
    void OnStart() override;

private:
    Routine SwingRoutine(Transform* part);
};

}  // namespace wx
