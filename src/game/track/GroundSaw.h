#pragma once
// A saw that spins without end and, after its start delay, sweeps along world X between its
// placed x and that x plus (first direction right) or minus (left) the sweep length. It cuts
// nothing itself: the level gives it a cutting edge, a SliceKnife on a child that moves with it.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace wx {

struct GameSettings;

enum class SawSwingDirection { Left = 0, Right = 1 };

class GroundSaw : public Component {
public:
    SawSwingDirection sawSwingDirection = SawSwingDirection::Left;
    float sawSwingAmount = 3.0f;
    bool swing = true;
    float startDelay = 0;
    // Parts of its own station, built with it by the placer and destroyed only with it.
    Transform* sawMesh = nullptr;  ///< the blade
    GameSettings* gameSettings = nullptr;

    bool Started() const { return _started; }
    SawSwingDirection CurrentDirection() const { return _currentSwingDirection; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool _started = false;
    float _delayCounter = 0;
    glm::vec3 _startPosition{0.0f};
    SawSwingDirection _currentSwingDirection = SawSwingDirection::Left;
};

}  // namespace wx
