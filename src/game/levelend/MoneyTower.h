#pragma once
// The money tower of the level end. The completion sequence moves the tower's object up by the
// height risen; this component keeps the tower's column standing on the ground below it and
// shows the counted amount. The object's pivot is where the top layer reached is found: the
// tower's top stands one layer height above it, level with the top of that layer.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace wx {

class TextLabel;
class Transform;

class MoneyTower : public Component {
public:
    // Parts of the tower, built under it with it.
    TextLabel* moneyCount = nullptr;  ///< the count on the tower
    Transform* column = nullptr;      ///< unit-high body, stretched from the ground to the top
    float groundY = 0.0f;             ///< world height the column stands on
    float topOffset = 0.5f;           ///< top of the column above the pivot
    /// The bundles the column is drawn as, children of the tower below its top: each shows only
    /// while it stands above the ground, so the stack looks as high as the column.
    std::vector<Transform*> bundles;

    /// World height the tower rises for a chain price: price × heightPerScore − ySplit.
    static float TotalHeight(float totalPrice, float heightPerScore, float ySplit);
    /// The count shown after rising `raisedHeight` of `totalHeight`: the nearest whole share of
    /// the price (halves to even), 0 when there is no height to rise.
    static int CountAt(float raisedHeight, float totalHeight, float totalPrice);

    /// One step of the rise: the tower at `firstPosition` lifted by `raisedHeight`, and its count.
    void ShowRise(const glm::vec3& firstPosition, float raisedHeight, float totalHeight, float totalPrice);
    void SetCount(int count);

protected:
    void OnStart() override { FitColumn(); }
    void OnLateUpdate() override { FitColumn(); }

private:
    void FitColumn();
    float _fittedY = 0.0f;
    bool _fitted = false;
};

}  // namespace wx
