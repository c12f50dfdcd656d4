/*
 * Chooses how much to draw from a fixed table of quality steps. Frame times go into a window, and
 * when it yields a mean that is too long, the governor moves one row down the table; the caller
 * then reads the new settings.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

namespace wx {

namespace {

// Each step costs the least visible thing left; the scale steps come last, as they blur the scene.
constexpr std::array<RenderQuality, 5> kSteps{{
    {true, 2048, 1.0f, false},
    {true, 1024, 1.0f, false},
    {false, 1024, 1.0f, true},
    {false, 1024, 0.75f, true},
    {false, 1024, 0.5f, true},
}};

}  // namespace

int RenderQualityGovernor::StepCount() {
    return static_cast<int>(kSteps.size());
}

RenderQuality RenderQualityGovernor::QualityOf(int step) {
    // Clamping makes a step outside the table give its first or last row.
    return kSteps[static_cast<size_t>(std::clamp(step, 0, StepCount() - 1))];
}

bool RenderQualityGovernor::IsSoftwareRenderer(std::string_view name) {
    for (std::string_view known :
         {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "Microsoft Basic Render"})
        if (name.find(known) != std::string_view::npos) return true;
    return false;
}

RenderQualityGovernor::RenderQualityGovernor(int startStep)
    : _step(std::clamp(startStep, 0, StepCount() - 1)) {}

bool RenderQualityGovernor::FrameTook(double seconds) {
    const auto mean = _window.Add(seconds);
    // No mean from the window means no decision. A mean of exactly kLongFrame still passes, and
    // the last step stays put.
    if (!mean || *mean <= kLongFrame || _step + 1 >= StepCount()) return false;
    ++_step;
    return true;
}

}  // namespace wx
