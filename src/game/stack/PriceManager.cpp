#include "game/stack/PriceManager.h"

#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"
#include "game/stack/FrontStackMovementManager.h"

#include <string>

namespace wx {

void PriceManager::AddToPrice(float addedAmount, const Rigidbody* body) {
    if (!frontStackMovementManager || !frontStackMovementManager->CheckStackable(body)) return;
    _totalPrice += addedAmount;
    SetPriceText(RoundHalfEven(_totalPrice));
}

void PriceManager::SetPriceText(int amount) {
    if (priceText) priceText->text = std::to_string(amount) + " $";
}

}  // namespace wx
