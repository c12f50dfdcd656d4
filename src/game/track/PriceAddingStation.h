#pragma once
// What every value-adding station shares: its floating price label ("+12$"), hidden until the
// station first adds something, popping to 1.5 times its size at each addition and then shrinking
// and fading over priceAdditionTextDisappearDuration; the candles it has already handled; and, once
// the character is past it, a call-out when it handled every candle of a long chain.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <limits>
#include <vector>

namespace wx {

struct GameSettings;
class TextLabel;
class CollectableCandle;
class FrontStackMovementManager;
class SkillCallouts;

class PriceAddingStation : public Component {
public:
    TextLabel* textMeshPro = nullptr;  ///< its station's label, built under it by the placer
    GameSettings* gameSettings = nullptr;
    Ref<FrontStackMovementManager> chain;
    Ref<SkillCallouts> callouts;
    int perfectPassAt = 4;  ///< the shortest chain whose full pass is called out

    /// Adds to the station's total and restarts the label's pop.
    void AddToText(float newAddedAmount);
    float AddedAmount() const { return _addedAmount; }
    /// Handles, not pointers: a destroyed candle's memory may come back as a new candle.
    const std::vector<ComponentHandle>& ProcessedCandles() const { return _processedCandles; }

protected:
    void OnUpdate() override;
    bool Processed(const CollectableCandle* candle) const;
    void MarkProcessed(const CollectableCandle* candle);
    /// The candle of a collider's object, or nullptr.
    static CollectableCandle* CandleOf(Collider& other);

    std::vector<ComponentHandle> _processedCandles;
    float _addedAmount = 0;
    float textOnScreenTime = std::numeric_limits<float>::max();

private:
    void JudgePass();
    bool _passJudged = false;
};

}  // namespace wx
