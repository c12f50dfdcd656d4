#pragma once
// Everything the backend draws in one frame, as plain data. Pointers are borrowed: whatever they
// point to must live until RenderBackend::Render returns.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextLayout.h"

#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace wx {

struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
};

struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.45f};  ///< the way the light travels (normalised by the backend)
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.72f;
};

struct LinearFog {
    bool enabled = false;
    glm::vec4 color{0.8f, 0.9f, 1.0f, 1.0f};
    float start = 20.0f;  ///< world units from the camera
    float end = 80.0f;
};

/// One submesh of a mesh with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};  ///< multiplies the material's colour; alpha < 1 draws it blended
};

/// Laid-out text in the world. The layout's units are world units of the model's local space.
struct WorldText {
    const FontAtlas* font = nullptr;
    const TextLayoutResult* layout = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool billboard = false;  ///< face the camera (the model's translation and scale are kept)
    bool depthTest = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< SDF atlases only; alpha 0 for none
    float outlineWidth = 0.0f;                       ///< em
};

/// Coloured or textured rectangle in screen pixels (origin bottom left).
struct ScreenQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;  ///< nullptr: plain colour
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    float cornerRadius = 0.0f;  ///< pixels; rounded in the shader
    float fill = 1.0f;          ///< 0 … 1 horizontal fill amount (progress bars)
    float rotation = 0.0f;      ///< radians counter-clockwise about the centre (the fill turns with it)
};

/// Laid-out text in screen pixels; the layout's origin is placed at `position`.
struct ScreenText {
    const FontAtlas* font = nullptr;
    const TextLayoutResult* layout = nullptr;
    glm::vec2 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;  ///< em
};

/// Screen items are drawn in list order (sibling order of the UI canvas).
using ScreenItem = std::variant<ScreenQuad, ScreenText>;

struct RenderList {
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
    const Texture* background = nullptr;  ///< drawn full-screen behind everything when set
    RenderCamera camera;
    DirectionalLight light;
    glm::vec3 ambient{0.36f, 0.38f, 0.44f};        ///< light from above
    glm::vec3 groundAmbient{0.26f, 0.23f, 0.22f};  ///< light from below (hemisphere ambient)
    LinearFog fog;
    std::vector<DrawItem> items;
    std::vector<WorldText> worldTexts;
    std::vector<ScreenItem> screen;

    /// Empties the per-frame lists and keeps the settings.
    void ClearItems() {
        items.clear();
        worldTexts.clear();
        screen.clear();
    }
};

}  // namespace wx
