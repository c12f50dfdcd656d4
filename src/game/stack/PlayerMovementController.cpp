#include "game/stack/PlayerMovementController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Smoothing.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameSettings.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/SwerveInputManager.h"

#include <algorithm>
#include <cmath>

namespace wx {

void PlayerMovementController::OnCreate() {
    _rigidbody = GetComponent<Rigidbody>();
    _camera = Camera::Main(GetScene());
}

void PlayerMovementController::SetSpeed(float newSpeed) {
    if (_stoppedForGood || !gameSettings) return;
    _playerSpeed = std::clamp(newSpeed, gameSettings->minZSpeed, gameSettings->maxZSpeed);
}

void PlayerMovementController::StopSplineFollow() {
    _playerSpeed = 0;
    _stoppedForGood = true;
}

void PlayerMovementController::StepBackFromLoss() {
    if (_stepBackLeft <= 0 && !_stoppedForGood) _stepBackLeft = lossStepBack;
    StopSplineFollow();
}

void PlayerMovementController::RideOnto(Transform& spot, float hopDuration) {
    StopSplineFollow();
    _isMoveLerping = false;
    _stepBackLeft = 0;
    _riding = &spot;
    _rideFrom = GetTransform().Position();
    _rideTime = 0;
    _rideHopDuration = hopDuration;
    // Scenery from here: the finish, the parked candles and the tower are passed without a touch.
    for (Collider* c : Object().GetComponents<Collider>()) c->SetEnabled(false);
}

void PlayerMovementController::OnLateUpdate() {
    // After the tweens of the tick, so the character stands on the spot where it is drawn.
    const Transform* spot = _riding.Get();
    if (!spot || !_rigidbody) return;
    _rideTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    const float t = _rideHopDuration > 0 ? std::min(_rideTime / _rideHopDuration, 1.0f) : 1.0f;
    const glm::vec3 to = spot->Position();
    _rigidbody->SetPosition(_rideFrom + (to - _rideFrom) * t +
                            glm::vec3(0, 4.0f * rideHopHeight * t * (1 - t), 0));
}

void PlayerMovementController::DisableSwipe() {
    if (SwerveInputManager* input = inputManager.Get()) input->SetInputState(false);
}

void PlayerMovementController::OnFixedUpdate() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
    if (!_camera) _camera = Camera::Main(GetScene());
    const auto dt = static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    // Every step takes the finger's movement since the last one, so none of it counts twice;
    // what comes before the start (or without a body) is dropped.
    SwerveInputManager* input = inputManager.Get();
    const glm::vec2 d = input ? input->TakeDisplacement() : glm::vec2(0, 0);
    if (_rigidbody && gameSettings) {
        if (_isMoving) Swerve(dt, d);
        if (_isMoveLerping) Glide(dt);
        if (_stepBackLeft > 0) {
            const float step =
                std::min(_stepBackLeft, lossStepBack / std::max(lossStepBackDuration, 1e-3f) * dt);
            _stepBackLeft -= step;
            _rigidbody->SetPosition(_rigidbody->Position() - glm::vec3(0, 0, step));
        }
    }
    // A riding character leaves behind what is left of its chain, wherever it was.
    if (frontStackMovementManager && !IsRiding()) frontStackMovementManager->Refresh();
}

void PlayerMovementController::Swerve(float dt, glm::vec2 d) {
    glm::vec3 p = _rigidbody->Position();
    p.z += dt * _playerSpeed;
    _rigidbody->SetPosition(p);

    const Camera* camera = _camera.Get();
    if (!camera) return;
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    // The finger's pixels become world units at the character's depth.
    const glm::vec3 s = camera->WorldToScreen(p);
    const glm::vec3 w = camera->ScreenToWorld(s.x + d.x, s.y, s.z);
    const glm::vec3 v = glm::inverse(GetTransform().Rotation()) * (w - p);
    _targetXOffset = std::clamp(_targetXOffset + v.x * gameSettings->controllerSensitivity,
                                gameSettings->minPlayerX, gameSettings->maxPlayerX);
    _moveLerpTimer = 0;
    _moveLerpDuration = std::abs(_targetXOffset - p.x) / gameSettings->playerHorizontalSpeed;
    _isMoveLerping = true;
}

void PlayerMovementController::Glide(float dt) {
    _moveLerpTimer += dt;
    glm::vec3 p = _rigidbody->Position();
    p.x = SmoothDamp(p.x, _targetXOffset, _horizontalVelocity, _moveLerpDuration, kUnlimitedSpeed, dt);
    _rigidbody->SetPosition(p);
    // The glide ends by time, not by arrival. Clearing the velocity lets the next one start from
    // rest.
    if (_moveLerpTimer >= _moveLerpDuration) {
        _isMoveLerping = false;
        _horizontalVelocity = 0;
    }
}

}  // namespace wx
