#pragma once
// Turns the scene's renderers, labels, camera and environment into the backend's RenderList.

#include "engine/render/RenderList.h"
#include "engine/text/FontAtlas.h"

#include <memory>
#include <vector>

namespace wx {

class Scene;
class ScreenLabel;
class UiCanvas;

class SceneRenderer {
public:
    /// `font` draws every label; it may be null (labels are then skipped).
    explicit SceneRenderer(std::shared_ptr<FontAtlas> font) : _font(std::move(font)) {}

    /// Fills `out` for a surface of width × height pixels; returns false without a camera.
    bool Build(const Scene& scene, int width, int height, RenderList& out) const;
    const std::shared_ptr<FontAtlas>& Font() const { return _font; }

private:
    std::shared_ptr<FontAtlas> _font;
    // Scratch lists kept between builds so a steady frame allocates nothing.
    // Scratch lists of one Build, kept only for their storage.
    mutable std::vector<const ScreenLabel*> _screenLabels;
    mutable std::vector<const UiCanvas*> _canvases;
};

}  // namespace wx
