#pragma once
// How much of the picture the renderer draws, stepped down while frames run long: a smaller shadow
// map, then no shadows and the meshes lit once a vertex, then the scene drawn at a fraction of the
// screen's pixels and scaled up (the screen's texts and buttons stay sharp). A phone without a
// fast GPU, or a browser that fell back to drawing in software, spends most of its frame
// rasterising; these steps are what it pays.

#include "platform/FrameTimeWindow.h"

#include <string_view>

namespace wx {

struct RenderQuality {
    bool shadows = true;
    int shadowMapSize = 2048;
    float sceneScale = 1.0f;      ///< of the target's pixels the 3D scene is drawn at
    bool vertexLighting = false;  ///< meshes lit once a vertex rather than once a pixel
};

class RenderQualityGovernor {
public:
    /// Frames longer than this count as long: below the game's 45 ticks a second, with a margin.
    static constexpr double kLongFrame = 1.0 / 40.0;
    /// The first step a software rasteriser starts at: shadows alone double its frame.
    static constexpr int kSoftwareStart = 2;

    static int StepCount();
    static RenderQuality QualityOf(int step);
    /// True for the names GL gives its software rasterisers (GL_RENDERER).
    static bool IsSoftwareRenderer(std::string_view rendererName);

    explicit RenderQualityGovernor(int startStep = 0);
    /// One frame took `seconds`; returns true when Quality() changed. It steps down only, never
    /// back up within a run (no flicker between looks).
    bool FrameTook(double seconds);
    int Step() const { return _step; }
    RenderQuality Quality() const { return QualityOf(_step); }

private:
    int _step = 0;
    FrameTimeWindow _window;
};

}  // namespace wx
