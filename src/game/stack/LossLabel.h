#pragma once
// The chain's losses made visible as its gains are: a red "-N$" that pops over the spot where
// worth really left the chain (a layer melted or burnt, a candle lost, a broken-off candle left
// behind), rises and fades. A broken-off candle picked up again is worth won back: a green "+N$".
// Changes of one sign close together add up in one label, as a station's label adds up its gains.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <limits>

namespace wx {

class Scene;
class TextLabel;

class LossLabel : public Component {
public:
    TextLabel* label = nullptr;  ///< on its own object
    float showSeconds = 0.9f;    ///< pop, rise and fade
    float mergeSeconds = 0.5f;   ///< a loss this soon after the last adds to its label
    float riseHeight = 1.2f;     ///< world units the label rises while it fades

    /// Shows a change of worth over the world point `where`: below 0 a loss, above 0 worth won
    /// back; nothing for a change of nothing.
    void Add(float amount, const glm::vec3& where);
    float Amount() const { return _amount; }

protected:
    void OnUpdate() override;

private:
    void Pose();

    float _amount = 0;
    float _age = std::numeric_limits<float>::max();
    glm::vec3 _from{0.0f};
};

/// The label's object at the scene's root, hidden until the first loss.
LossLabel& BuildLossLabel(Scene& scene);

}  // namespace wx
