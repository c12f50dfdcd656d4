#pragma once
// A packaging zone: wraps each candle passing it (chain or loose) with a ribbon, once per candle
// and zone; its machine bobs and swells without end.

#include "game/track/PriceAddingStation.h"

#include <vector>

namespace wx {

class PackagingZone : public PriceAddingStation {
protected:
    void OnStart() override { _processedCandles.clear(); }
    void OnTriggerEnter(Collider& other) override;
};

class WrapperTweener : public Component {
public:
    // Parts of its own station, built with it by the placer and destroyed only with it.
    std::vector<Transform*> upDownTweenTransforms;
    float upTweenAmount = 0.25f;
    std::vector<Transform*> scaleTweenTransforms;
    float scaleAmount = 1.2f;
    float tweenDuration = 0.6f;
    float scaleTweenWaitDuration = 0.3f;

protected:
    void OnStart() override;

private:
    Routine SwellRoutine(Transform* part);
};

}  // namespace wx
