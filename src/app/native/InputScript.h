#pragma once
// Scripted input for headless runs: a JSON list of timed actions in pixels of the 1080 × 1920
// reference screen (origin bottom left). See docs/runner.md for the format.

#include "platform/Platform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class InputScript {
public:
    /// Limits of a script; beyond them it is refused before its actions are read.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxActions = 10000;
    static constexpr double kMaxTime = 86400;        ///< seconds, for `t` and a drag's `duration`
    static constexpr double kMaxCoordinate = 10000;  ///< reference pixels, either sign

    struct Action {
        double t = 0;
        enum class Kind { Down, Move, Up, Drag, Press } kind = Kind::Down;
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
        double duration = 0;
        std::string press;  ///< element name for Press
    };

    /// Parses the script text; on error returns nullopt and says which action and field is wrong.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    /// Reads and parses a file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    /// Sets `input` for a frame starting at game time `time`; `scale` maps reference pixels to
    /// surface pixels. Presses due by then are handed to `onPress`.
    void Apply(double time, float scale, InputState& input,
               const std::function<void(const std::string&)>& onPress);
    bool Finished() const { return _next >= _actions.size() && !_dragging; }
    const std::vector<Action>& Actions() const { return _actions; }

private:
    void TouchTo(float x, float y, float scale, InputState& input);

    std::vector<Action> _actions;
    size_t _next = 0;
    bool _down = false;
    bool _dragging = false;
    size_t _drag = 0;
    float _x = 0, _y = 0;  // reference pixels
};

}  // namespace wx
