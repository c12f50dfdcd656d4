#pragma once
// The small hazards: each only detects candles in its trigger volume and calls the candle or the
// chain. (The saw moves on its own: GroundSaw.h; the crusher's landing puff: PoofCloudCollider.h;
// the knife: KnifeSliceableAsync.h.)

#include "engine/core/Component.h"

#include <vector>

namespace wx {

class CandleChain;
class CollectableCandle;
class SoundManager;

/// Heat: chain candles inside melt every physics step.
class CandleMeltingZone : public Component {
public:
    Ref<SoundManager> soundManager;

    /// Advances the candle's melting by one step; logs "Melt" at the first step of each visit.
    void Melt(CollectableCandle& candle);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::vector<ComponentHandle> _melting;  // candles inside that have melted since they came in
};

/// A flame: burns one layer off each chain candle that enters.
class CandleBurningZone : public Component {
public:
    Ref<SoundManager> soundManager;

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// A crushing block: breaks the chain where it hits.
class Crusher : public Component {
public:
    // The character's chain: the rig builds it before the track and it goes only with the whole
    // scene, when no trigger hook runs.
    CandleChain* chain = nullptr;
    Ref<SoundManager> soundManager;

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// Stands candles upright, chain or loose, once per candle and zone.
class VerticalTurningZone : public Component {
public:
    size_t ProcessedCount() const { return _processedCandles.size(); }

protected:
    void OnStart() override { _processedCandles.clear(); }
    void OnTriggerEnter(Collider& other) override;

private:
    std::vector<ComponentHandle> _processedCandles;
};

/// A marker on mud patches; no behaviour of its own.
class MudController : public Component {};

}  // namespace wx
