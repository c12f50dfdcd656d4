/*
 * Moves the tower, turns its risen height into a count and refits the column beneath it. ShowRise
 * only sets the position and the text; FitColumn picks up the new height in the late update.
 */
#include "game/levelend/MoneyTower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/TextLabel.h"
#include "engine/math/Rounding.h"

#include <algorithm>
#include <string>

namespace wx {

float MoneyTower::TotalHeight(float totalPrice, float heightPerScore, float ySplit) {
    return totalPrice * heightPerScore - ySplit;
}

int MoneyTower::CountAt(float raisedHeight, float totalHeight, float totalPrice) {
    if (totalHeight == 0.0f) return 0;
    // A rise of 1 out of 4 at a price of 10 gives 2.5, shown as 2.
    return RoundHalfEven(static_cast<double>(raisedHeight / totalHeight * totalPrice));
}

void MoneyTower::ShowRise(const glm::vec3& firstPosition, float raisedHeight, float totalHeight,
                          float totalPrice) {
    GetTransform().SetPosition({firstPosition.x, firstPosition.y + raisedHeight, firstPosition.z});
    SetCount(CountAt(raisedHeight, totalHeight, totalPrice));
}

void MoneyTower::SetCount(int count) {
    if (moneyCount) moneyCount->text = std::to_string(count);
}

void MoneyTower::FitColumn() {
    if (!column) return;
    const float y = GetTransform().Position().y;
    // Only a change of height triggers a refit, not a change of groundY or topOffset.
    if (_fitted && y == _fittedY) return;
    _fitted = true;
    _fittedY = y;
    // The column is a child of the tower: stretch it down from the top to the ground, keeping a
    // sliver when the tower sinks below it.
    const float top = y + topOffset;
    const float height = std::max(top - groundY, 0.05f);
    column->localScale.y = height;
    // Centres the body: pivot at 2, offset 0.5 and ground 0 give height 2.5 and local y -0.75.
    column->localPosition.y = topOffset - height * 0.5f;
    for (Transform* bundle : bundles) bundle->Owner().SetActive(bundle->Position().y >= groundY);
}

}  // namespace wx
