/*
 * Adds up the worth reported by candles in the chain and passes counted losses to the loss label.
 */
#include "game/stack/PriceManager.h"

#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "engine/physics/Rigidbody.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/LossLabel.h"

#include <string>

namespace wx {

void PriceManager::AddToPrice(float addedAmount, const Rigidbody* body, bool showLoss) {
    // Comes before any change, so a candle's loss must be reported while the chain still holds it.
    if (!frontStackMovementManager || !frontStackMovementManager->CheckStackable(body)) return;
    _totalPrice += addedAmount;
    // The sign is flipped because the label takes losses as positive amounts.
    if (showLoss && addedAmount < 0 && lossLabel) lossLabel->Add(-addedAmount, body->Position());
    SetPriceText(RoundHalfEven(_totalPrice));
}

void PriceManager::SetPriceText(int amount) {
    if (priceText) priceText->text = std::to_string(amount) + " $";
}

}  // namespace wx
