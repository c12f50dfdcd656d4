#pragma once
// Turns a candle's body every physics step: rolls it about its own X axis at the rate that
// matches the character's speed, tumbles it while sunk in a wax pool, and after a turning zone
// stands it upright in 90 × dt / smoothTime degree steps, then holds it still.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace wx {

struct GameSettings;
class MeshRenderer;
class Rigidbody;
class FeedbackManager;
class PlayerMovementController;

class Rolling : public Component {
public:
    glm::vec3 m_EulerAngleVelocity{0.0f};         ///< degrees/s, recomputed every step
    glm::vec3 m_ShakingEulerAngleVelocity{0.0f};  ///< degrees/s, recomputed every step
    GameSettings* gameSettings = nullptr;
    Ref<FeedbackManager> feedbackManager;
    Ref<PlayerMovementController> playerMovementController;  ///< its speed is the rolling's
    float speedMultiplier = 1;
    float smoothTime = 0.5f;               ///< s the turn to upright takes
    MeshRenderer* meshRenderer = nullptr;  ///< on its own object
    std::string verticalShader = "CandleUpright";

    void StartRolling() { _rolling = true; }
    void StopRolling() { _rolling = false; }
    /// Marks the candle upright: swaps to the upright shader and turns it while it rolls.
    void SetVertical();
    bool GetVertical() const { return _vertical; }
    /// Ends the turn to upright where it stands (the candle sets the pose itself).
    void FinishVertical() { _finishedVertical = true; }
    /// Tumbling starts at once; the argument does not delay it.
    void StartShakingAfterSeconds(float drowningTweenDuration);
    void StopShaking();

    bool IsRolling() const { return _rolling; }
    bool IsShaking() const { return _shaking; }
    bool FinishedVertical() const { return _finishedVertical; }
    float TotalRotated() const { return _totalRotated; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    /// Degrees a second about X when rolling at this speed with this X scale.
    float RollRate(float speed, float scale);
    /// The turn of one step by these Euler angles.
    const glm::quat& StepTurn(const glm::vec3& degrees);
    /// The character's movement behind `playerMovementController`, or nullptr.
    const PlayerMovementController* Movement();

    bool _vertical = false;
    Rigidbody* _mRigidbody = nullptr;  ///< on its own object
    bool _rolling = false;
    bool _finishedVertical = false;
    bool _shaking = false;
    bool _stoppingShaking = false;
    float _totalRotated = 0;
    bool _hasRollRate = false;
    float _rollRateSpeed = 0, _rollRateScale = 0, _rollRate = 0;
    bool _hasStepTurn = false;
    glm::vec3 _stepTurnDegrees{0.0f};
    glm::quat _stepTurn{1, 0, 0, 0};
    Ref<PlayerMovementController> _movementLink;
    const PlayerMovementController* _movement = nullptr;
    uint64_t _movementVersion = ~uint64_t{0};  // the scene's components version when looked up
};

}  // namespace wx
