#pragma once
// The press above a shape door: bobs while idle; each candle through the door makes it stamp
// down, puff and rise again (a press on its way down is never restarted).

#include "engine/core/Component.h"
#include "engine/tween/TweenRef.h"

#include <glm/vec3.hpp>

#include <vector>

namespace wx {

class ParticleSystem;

class ShapeGiverTweener : public Component {
public:
    // Parts of its own station, built with it by the placer and destroyed only with it.
    std::vector<Transform*> tweenTransforms;  ///< the first is the stamp
    float idleUpTweenAmount = 0.08f;
    float idleUpTweenDuration = 0.6f;
    float pressTweenAmount = 0.9f;
    float pressTweenDuration = 0.35f;
    ParticleSystem* poofCloud = nullptr;

    void IdleTween();
    void Press();

    bool Pressing() const { return _pressing; }
    bool Lifting() const { return _lifting; }
    glm::vec3 FirstPos() const { return _firstPos; }
    glm::vec3 PressedPos() const { return _pressedPos; }

protected:
    void OnStart() override;

private:
    Routine PressRoutine(Transform* stamp);

    glm::vec3 _firstPos{0.0f};
    glm::vec3 _pressedPos{0.0f};
    TweenHandle _idleTween;
    bool _pressing = false;
    bool _lifting = false;
    RoutineHandle _currentRoutine;
};

/// Spherical interpolation of two points taken as vectors from the world origin: the direction
/// turns at an even angular rate, the length changes linearly; t is clamped to [0, 1].
glm::vec3 SlerpPoints(const glm::vec3& a, const glm::vec3& b, float t);

}  // namespace wx
