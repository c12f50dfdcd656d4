/*
 * Keeps the exact total as a float and rounds only the figure it writes to the label, so fractions
 * from many small changes are not lost.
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
    const FrontStackMovementManager* chain = frontStackMovementManager.Get();
    // A body outside the chain, or no chain, leaves the total and both labels untouched.
    if (!chain || !chain->CheckStackable(body)) return;
    _totalPrice += addedAmount;
    if (LossLabel* loss = lossLabel.Get(); showLoss && addedAmount < 0 && loss)
        loss->Add(addedAmount, body->Position());
    // Two additions of 0.4 show 0, then 1, since 0.8 is rounded afresh.
    SetPriceText(RoundHalfEven(_totalPrice));
}

void PriceManager::ShowChange(float amount, const glm::vec3& where) {
    if (LossLabel* loss = lossLabel.Get()) loss->Add(amount, where);
}

void PriceManager::SetPriceText(int amount) {
    if (TextLabel* label = priceText.Get()) label->text = std::to_string(amount) + " $";
}

}  // namespace wx
