#pragma once

#include "engine/render/RenderList.h"

#include <cstdint>
#include <vector>

namespace wx {

/// Per-frame counters, for tests and benchmarks.
struct RenderStats {
    int drawCalls = 0;   ///< GL draw calls (instanced batches count once)
    int itemsDrawn = 0;  ///< draw items
    int instancedBatches = 0;
    int textGlyphs = 0;
    int screenItems = 0;
    int itemsCulled = 0;  ///< draw items the camera cannot see, left out of its passes
    /// Shader programs compiled and linked while drawing the frame: a software rasteriser's or a
    /// driver's compile is a hitch, so every program is made with the backend instead.
    int programsBuilt = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws one frame into the currently bound target of `width` × `height` pixels.
    virtual void Render(const RenderList& list, int width, int height) = 0;
    /// The last frame's pixels, RGBA, rows bottom to top; empty when the backend draws nothing.
    virtual std::vector<uint8_t> ReadPixels(int width, int height) = 0;
    /// Counters of the last Render.
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace wx
