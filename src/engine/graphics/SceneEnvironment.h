#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

#include <memory>

namespace wx {

/// The look of the whole scene: background picture, clear colour, fog, sun and ambient light.
/// The first active one in the scene is used.
class SceneEnvironment : public Component {
public:
    std::shared_ptr<Texture> background;
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
    LinearFog fog;
    DirectionalLight light;
    glm::vec3 ambient{0.55f, 0.58f, 0.65f};
    glm::vec3 groundAmbient{0.35f, 0.32f, 0.30f};
    /// World labels fade out as they rise above this height (a fraction of the surface from the
    /// bottom), so nothing of the world writes over a screen band kept for the HUD; 1: no band.
    float worldLabelCeiling = 1.0f;
    float worldLabelFade = 0.04f;  ///< the height (fraction of the surface) of the fade below it
};

}  // namespace wx
