#pragma once

#include "engine/render/RenderBackend.h"

namespace wx {

/// Draws nothing; counts what it was given.
class NullRenderBackend : public RenderBackend {
public:
    void Render(const RenderList& list, int width, int height) override;
    std::vector<uint8_t> ReadPixels(int, int) override { return {}; }
    const RenderStats& Stats() const override { return _stats; }
    /// Frames rendered so far.
    int Frames() const { return _frames; }

private:
    RenderStats _stats;
    int _frames = 0;
};

}  // namespace wx
