#pragma once
// The finish line: the player's entry completes the level; candles of the chain that reach it
// glide to spots behind it, one spot per arriving candle in order of arrival.

#include "engine/core/Component.h"
#include "game/stack/CandleCatcher.h"

#include <glm/vec3.hpp>

#include <vector>

namespace wx {

class Transform;

class FinishLine : public Component, public CandleCatcher {
public:
    /// Spots in order of arrival: built under the line by its placer, destroyed with it.
    std::vector<Transform*> candleLocations;
    int candleCount = 0;  ///< spots handed out
    /// When more candles arrive than there are spots, they fill further rows of the same spots,
    /// each row this far further along +Z.
    float extraRowSpacing = 1.2f;

    /// Raises LevelCompleted.
    void OnLevelFinishCrossed();
    /// World position of the next spot; every call hands out the next one.
    glm::vec3 GetTweenPoint() override;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wx
