#pragma once
// The running value of the candle chain, shown on the price tag ("37 $"). Candles report every
// change of their worth; a report counts only while that candle is in the chain.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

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
    /// A counted loss shows over the body unless `showLoss` is false (the chain rebuilt, or a
    /// candle broken off that may yet be picked up again).
    void AddToPrice(float addedAmount, const Rigidbody* body, bool showLoss = true);
    /// Shows a change of worth that the tally has already counted: a broken-off candle left
    /// behind (below 0) or picked up again (above 0).
    void ShowChange(float amount, const glm::vec3& where);
    void SetPriceText(int amount);
    float GetPrice() const { return _totalPrice; }

protected:
    void OnStart() override { SetPriceText(0); }

private:
    float _totalPrice = 0;
};

}  // namespace wx
