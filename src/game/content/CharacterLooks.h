#pragma once
// The character's figure: a rounded body, head, arms stretched forward to push the chain, legs
// that swing while it runs.

#include "engine/core/Component.h"

namespace wx {

class Scene;
class SceneObject;
class Transform;

/// Adds the figure as children of the character (compensating the character's own scale).
void BuildCharacterFigure(Scene& scene, SceneObject& character);

/// Swings the legs and arms and bobs the body with the character's forward speed; leans the
/// figure into the swerve with its sideways speed (looks only: the character's own transform and
/// collider never move).
class CharacterAnimator : public Component {
public:
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* body = nullptr;
    Transform* leftArm = nullptr;  ///< shoulder pivots
    Transform* rightArm = nullptr;
    Transform* figure = nullptr;  ///< the figure's root, tipped for the lean
    float stepsPerUnit = 0.55f;
    float armSwingDegrees = 12.0f;
    float leanDegreesPerSpeed = 2.5f;  ///< degrees of lean per unit/s of sideways speed
    float maxLeanDegrees = 16.0f;
    float leanSharpness = 10.0f;  ///< how fast the lean follows (1/s)

    float Lean() const { return _lean; }

protected:
    void OnUpdate() override;

private:
    float _phase = 0;
    float _lastZ = 0;
    float _lastX = 0;
    float _lean = 0;
    bool _hasLast = false;
};

}  // namespace wx
