#pragma once

#include <cstdint>

namespace wx {

/// The engine's clocks for the current frame. Owned by the Engine; read by components.
struct Time {
    double fixedDeltaTime = 0.02;         ///< seconds of game time per physics step
    double timeScale = 1.0;               ///< 0 stops movement, physics, tweens and waits
    double maximumDeltaTime = 1.0 / 3.0;  ///< longest frame the clock accepts (avoids a step avalanche)
    int targetFrameRate = 45;

    double deltaTime = 0;  ///< scaled seconds of this frame (the fixed step inside physics steps)
    double unscaledDeltaTime = 0;
    double time = 0;  ///< scaled game time since start
    double unscaledTime = 0;
    double fixedTime = 0;  ///< game time of the last physics step
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace wx
