#pragma once
// The chain's losses made visible as its gains are: a red "-N$" that pops over the spot where
// worth left the chain (a layer melted or burnt, a candle broken off or lost), rises and fades.
// Losses close together add up in one label, as a station's label adds up its gains.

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

    /// Shows the loss over the world point `where`; nothing for a loss of nothing.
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
