#pragma once
// The running value of the candle chain, shown on the price tag ("37 $"). Candles report every
// change of their worth; a report counts only while that candle is in the chain.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wx {

class TextLabel;
class Rigidbody;
class FrontStackMovementManager;
class LossLabel;

class PriceManager : public Component {
public:
    Ref<TextLabel> priceText;
    Ref<FrontStackMovementManager> frontStackMovementManager;
    Ref<LossLabel> lossLabel;  ///< shows what the chain loses (none: losses go unshown)

    /// Adds the amount when the chain holds `body`; the label shows the total rounded half to even.
    /// A counted loss shows over the body unless `showLoss` is false (the chain rebuilt, not hit).
    void AddToPrice(float addedAmount, const Rigidbody* body, bool showLoss = true);
    void SetPriceText(int amount);
    float GetPrice() const { return _totalPrice; }

protected:
    void OnStart() override { SetPriceText(0); }

private:
    float _totalPrice = 0;
};

}  // namespace wx
