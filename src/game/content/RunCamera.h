#pragma once
// The running view: behind and above the character, trailing its sideways moves, pulled back by
// the camera distance controller as the chain grows. (The level end cameras come with the rig.)

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace wx {

class Transform;
class CameraDistanceController;

class RunCamera : public Component {
public:
    Transform* target = nullptr;
    CameraDistanceController* distance = nullptr;
    float pitchDegrees = 38.0f;   ///< down from the horizontal
    float lookAhead = 5.0f;       ///< world units in front of the character
    float xFollow = 0.6f;         ///< share of the character's sideways position the view follows
    float xSmoothTime = 0.25f;

    /// Jumps to the wanted pose at once (at the start of a level).
    void Snap();

protected:
    void OnStart() override { Snap(); }
    void OnLateUpdate() override;

private:
    void Place(float x);
    float _x = 0;
    float _xVelocity = 0;
};

}  // namespace wx
