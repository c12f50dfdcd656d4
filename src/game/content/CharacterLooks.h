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

/// Swings the legs and bobs the body with the character's forward speed.
class CharacterAnimator : public Component {
public:
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* body = nullptr;
    float stepsPerUnit = 0.55f;

protected:
    void OnUpdate() override;

private:
    float _phase = 0;
    float _lastZ = 0;
    bool _hasLast = false;
};

}  // namespace wx
