#pragma once
// Swings the dropper's parts sideways and back without end.

#include "engine/core/Component.h"

#include <vector>

namespace wx {

class CandleDropperTweener : public Component {
public:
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
