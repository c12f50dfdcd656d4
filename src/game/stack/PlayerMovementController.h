#pragma once
// Moves the character: forward along world +Z at the current speed, sideways after the swerve
// with a damped glide, then lets the candle chain follow, every physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wx {

struct GameSettings;
class SwerveInputManager;
class FrontStackMovementManager;
class Rigidbody;
class Camera;
class Transform;

class PlayerMovementController : public Component {
public:
    Ref<SwerveInputManager> inputManager;
    GameSettings* gameSettings = nullptr;
    // The chain on the character's own object: it goes only together with this.
    FrontStackMovementManager* frontStackMovementManager = nullptr;

    /// From the next physics step the character runs and reacts to swerving.
    void StartMovement() { _isMoving = true; }
    /// Forward speed clamped to [minZSpeed, maxZSpeed]. Ignored once the character has been
    /// stopped for good (level lost or completed), so a late slow period or pool lift cannot set
    /// it running again.
    void SetSpeed(float newSpeed);
    float GetSpeed() const { return _playerSpeed; }
    /// Speed 0 without the clamp, for the rest of the level; swerving and the chain go on.
    void StopSplineFollow();
    /// Turns the swerve input off for the rest of the level.
    void DisableSwipe();
    /// The chain ran empty: stopped for good, the character steps back `lossStepBack` over
    /// `lossStepBackDuration`, out of the blade or machine that took its last candle.
    void StepBackFromLoss();
    float lossStepBack = 2.4f;           ///< world units
    float lossStepBackDuration = 0.18f;  ///< seconds of game time: quick, the fail beat is slow
    /// The level is won: the character hops in an arc onto `spot` over `hopDuration` seconds of
    /// game time and rides it from then on (the money tower's top, as it rises up the wall). It
    /// touches nothing on the way.
    void RideOnto(Transform& spot, float hopDuration);
    float rideHopHeight = 2.5f;  ///< world units the hop's arc rises over the straight line
    bool IsRiding() const { return _riding.Get() != nullptr; }

    bool IsMoving() const { return _isMoving; }
    float TargetXOffset() const { return _targetXOffset; }
    bool IsMoveLerping() const { return _isMoveLerping; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

private:
    void Swerve(float dt, glm::vec2 displacement);
    void Glide(float dt);

    Rigidbody* _rigidbody = nullptr;  ///< the character's own body
    Ref<Camera> _camera;
    float _targetXOffset = 0;
    bool _isMoving = false;
    float _moveLerpDuration = 0;
    float _moveLerpTimer = 0;
    bool _isMoveLerping = false;
    float _playerSpeed = 0;
    float _horizontalVelocity = 0;
    bool _stoppedForGood = false;
    float _stepBackLeft = 0;
    TransformRef _riding;
    glm::vec3 _rideFrom{0.0f};
    float _rideTime = 0;
    float _rideHopDuration = 0;
};

}  // namespace wx
