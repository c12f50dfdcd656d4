#pragma once
// The headless runner's bot: taps to start a run, steers the character for loose candles and
// value-adding stations and away from hazards by dragging a finger, and presses next (or retry)
// when the win (or fail) screen is up.

#include "platform/Platform.h"

#include <functional>
#include <string>

namespace wx {

class Engine;

class Autoplay {
public:
    /// Presses a UI element by name; true when something was pressed.
    using PressFn = std::function<bool(const std::string&)>;

    /// Fills `input` for the next frame from what the scene shows now.
    void Apply(Engine& engine, InputState& input, const PressFn& press);

private:
    float ChooseTargetX(Engine& engine) const;

    bool _fingerDown = false;
    float _x = 0, _y = 0;
    double _nextPressTime = 0;
    bool _claimTried = false;
};

}  // namespace wx
