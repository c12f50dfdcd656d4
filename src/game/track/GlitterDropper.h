#pragma once
// A glitter station: sprinkles its glitter pattern on every chain candle passing it, once per
// candle and station. The pattern is the player's chosen glitter item.

#include "game/track/PriceAddingStation.h"

#include <memory>

namespace wx {

class Texture;

class GlitterDropper : public PriceAddingStation {
public:
    std::shared_ptr<Texture> candleTexture;

    void SetTexture(std::shared_ptr<Texture> texture) { candleTexture = std::move(texture); }

protected:
    void OnStart() override { _processedCandles.clear(); }
    void OnTriggerEnter(Collider& other) override;
};

/// Slides the station's moving part to its right and back without end.
class GlitterTweener : public Component {
public:
    float tweenAmount = 0.6f;
    float tweenDuration = 0.8f;

protected:
    void OnStart() override;
};

}  // namespace wx
