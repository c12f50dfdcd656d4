#pragma once

#include <cstdint>

namespace wx {

/// The engine's clocks for the current tick of play. Owned by the Engine; read by components.
struct Time {
    double fixedDeltaTime = 0.02;         ///< seconds of game time per physics step
    double tickDeltaTime = 1.0 / 45.0;    ///< unscaled seconds per tick of play, whatever the display's rate
    int maxTicksPerFrame = 5;             ///< a slower display slows the game rather than piling up ticks
    double timeScale = 1.0;               ///< 0 stops movement, physics, tweens and waits
    double maximumDeltaTime = 1.0 / 3.0;  ///< longest frame the clock accepts (avoids a step avalanche)
    int targetFrameRate = 45;

    double deltaTime = 0;  ///< scaled seconds of this tick (the fixed step inside physics steps)
    double unscaledDeltaTime = 0;
    double time = 0;  ///< scaled game time since start
    double unscaledTime = 0;
    double fixedTime = 0;      ///< game time of the last physics step
    uint64_t frameCount = 0;   ///< ticks played
    uint64_t drawnFrames = 0;  ///< frames of the display (Engine::Frame calls)
    bool inFixedStep = false;
};

}  // namespace wx
