#include "game/stack/Rolling.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/stack/PlayerMovementController.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>

namespace wx {

namespace {

// The browser's library has no std::bit_cast yet.
bool SameBits(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

}  // namespace

void Rolling::OnCreate() {
    _mRigidbody = GetComponent<Rigidbody>();
}

void Rolling::OnFixedUpdate() {
    if (!_mRigidbody) return;
    const auto dt = static_cast<float>(Object().GetScene().GetEngine().GetTime().fixedDeltaTime);
    const PlayerMovementController* movement = Movement();
    const float v = movement ? movement->GetSpeed() : 0.0f;
    const float sx = Object().GetTransform().localScale.x;
    const float rate = RollRate(v, sx);
    // Turned from these copies: read back from the fields they would wait for the stores.
    const glm::vec3 velocity{rate, 0, 0};
    const glm::vec3 shaking{rate, gameSettings ? gameSettings->shakingYVelocity : 0.0f,
                            gameSettings ? gameSettings->shakingZVelocity : 0.0f};
    m_EulerAngleVelocity = velocity;
    m_ShakingEulerAngleVelocity = shaking;
    if (!_rolling) return;

    const glm::quat current = _mRigidbody->Rotation();
    if (_vertical) {
        if (_finishedVertical) return;
        const float full = 90.0f * dt / smoothTime;
        float e = full;
        if (_totalRotated + e > 90.0f) {
            e = 90.0f - _totalRotated;
            _finishedVertical = true;
        }
        _mRigidbody->MoveRotation(glm::angleAxis(glm::radians(-e), glm::vec3(0, 0, 1)) * current);
        _totalRotated += full;
        return;
    }
    if (_shaking) {
        _mRigidbody->MoveRotation(current * StepTurn(shaking * dt * speedMultiplier));
        return;
    }
    if (_stoppingShaking) {
        _mRigidbody->MoveRotation(EulerToQuat({QuatToEuler(current).x, 0, 0}));
        _stoppingShaking = false;
        return;
    }
    _mRigidbody->MoveRotation(current * StepTurn(velocity * dt * speedMultiplier));
}

float Rolling::RollRate(float speed, float scale) {
    // Speed and scale stay the same for most steps: the division is done only when one changes.
    if (!_hasRollRate || !SameBits(speed, _rollRateSpeed) || !SameBits(scale, _rollRateScale)) {
        _rollRateSpeed = speed;
        _rollRateScale = scale;
        // The rate of a wheel of diameter `scale` rolling at `speed`.
        _rollRate = scale != 0 ? speed * 360.0f / (scale * glm::pi<float>()) : 0.0f;
        _hasRollRate = true;
    }
    return _rollRate;
}

const glm::quat& Rolling::StepTurn(const glm::vec3& degrees) {
    // The speed, and so the turn, stays the same for most steps: its sines are taken only when
    // it changes. Compared a component at a time, as it was just stored: a wider load would wait
    // for the stores to land.
    if (!_hasStepTurn || !SameBits(degrees.x, _stepTurnDegrees.x) ||
        !SameBits(degrees.y, _stepTurnDegrees.y) || !SameBits(degrees.z, _stepTurnDegrees.z)) {
        _stepTurnDegrees = degrees;
        _stepTurn = EulerToQuat(degrees);
        _hasStepTurn = true;
    }
    return _stepTurn;
}

const PlayerMovementController* Rolling::Movement() {
    // Every candle asks every step: the link is followed again only when it was changed or a
    // component came or went (one freed always goes with a version change).
    const uint64_t version = Object().GetScene().ComponentsVersion();
    if (version != _movementVersion || !(_movementLink == playerMovementController)) {
        _movementLink = playerMovementController;
        _movement = playerMovementController.Get();
        _movementVersion = version;
    }
    return _movement;
}

void Rolling::SetVertical() {
    if (meshRenderer) {
        if (Material* m = meshRenderer->GetMaterial()) {
            const auto glitter = m->GetTexture("_GlitterTexture");
            m->SetShader(verticalShader);
            m->SetFloat("NoiseDensity", 13.15f);
            if (glitter) m->SetTexture("_GlitterTexture", glitter);
        }
    }
    _vertical = true;
    if (FeedbackManager* feedback = feedbackManager.Get()) feedback->PlayHaptic(HapticKind::LightImpact);
}

void Rolling::StartShakingAfterSeconds(float /*drowningTweenDuration*/) {
    _shaking = true;
}

void Rolling::StopShaking() {
    _shaking = false;
    _stoppingShaking = true;
}

}  // namespace wx
