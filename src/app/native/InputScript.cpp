/*
 * Reads a JSON list of timed finger actions and plays it back as mouse and touch input, tick by
 * tick. Load reads the file and hands the text to Parse, which refuses the whole script on the
 * first bad action and sorts a good one by time. Apply then walks that list with _next, which only
 * moves forward, so the times passed to it must not go back. Positions stay in the script's own
 * units in _x and _y and are scaled only on their way into InputState.
 */
#include "app/native/InputScript.h"

#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace wx {

namespace {
using nlohmann::json;

std::string Amount(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A number of `key` within lo … hi.
bool Number(const json& j, const char* key, double lo, double hi, double& out, std::string& error,
            const std::string& where) {
    // Tested first, because nlohmann's operator[] on a const object requires the key to exist.
    // `out` is written only on success.
    if (!j.contains(key)) {
        error = where + ": missing \"" + key + "\"";
        return false;
    }
    const json& v = j[key];
    // is_number has to come first: get<double> throws on a string or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        error = where + ": \"" + key + "\" must be a number from " + Amount(lo) + " to " + Amount(hi);
        return false;
    }
    out = v.get<double>();
    return true;
}

bool Coordinate(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::abs(v.get<double>()) <= InputScript::kMaxCoordinate;
}

bool Point(const json& j, const char* key, float& x, float& y, std::string& error, const std::string& where) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !Coordinate(j[key][0]) ||
        !Coordinate(j[key][1])) {
        error = where + ": \"" + key + "\" must be [x, y], each from " +
                Amount(-InputScript::kMaxCoordinate) + " to " + Amount(InputScript::kMaxCoordinate);
        return false;
    }
    x = j[key][0].get<float>();
    y = j[key][1].get<float>();
    return true;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    std::string why;
    const auto parsed = ParseJsonTextUpTo(text, kMaxBytes, &why);
    if (!parsed) {
        error = "input script: " + why;
        return std::nullopt;
    }
    const json& doc = *parsed;
    if (!doc.is_array()) {
        error = "input script: expected a list of actions";
        return std::nullopt;
    }
    if (doc.size() > kMaxActions) {
        error = "input script: holds more than " + std::to_string(kMaxActions) + " actions";
        return std::nullopt;
    }
    InputScript script;
    // Errors name an action by its place in the text, counted from 0, which works because sorting
    // waits until after the loop.
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& a = doc[i];
        const std::string where = "input script action " + std::to_string(i);
        if (!a.is_object()) {
            error = where + ": expected an object";
            return std::nullopt;
        }
        Action act;
        if (!Number(a, "t", 0, kMaxTime, act.t, error, where)) return std::nullopt;
        // The first key found decides: an action with both "touch" and "press" is a touch, and its
        // press is ignored.
        if (a.contains("touch")) {
            const std::string phase = a["touch"].is_string() ? a["touch"].get<std::string>() : "";
            if (phase == "down" || phase == "move") {
                double x, y;
                if (!Number(a, "x", -kMaxCoordinate, kMaxCoordinate, x, error, where) ||
                    !Number(a, "y", -kMaxCoordinate, kMaxCoordinate, y, error, where))
                    return std::nullopt;
                act.kind = phase == "down" ? Action::Kind::Down : Action::Kind::Move;
                act.toX = static_cast<float>(x);
                act.toY = static_cast<float>(y);
            } else if (phase == "up") {
                act.kind = Action::Kind::Up;
            } else {
                error = where + ": \"touch\" must be \"down\", \"move\" or \"up\"";
                return std::nullopt;
            }
        } else if (a.contains("drag")) {
            const json& d = a["drag"];
            if (!d.is_object()) {
                error = where + ": \"drag\" must be an object";
                return std::nullopt;
            }
            act.kind = Action::Kind::Drag;
            if (!Point(d, "from", act.fromX, act.fromY, error, where + " drag") ||
                !Point(d, "to", act.toX, act.toY, error, where + " drag") ||
                !Number(d, "duration", 0, kMaxTime, act.duration, error, where + " drag"))
                return std::nullopt;
        } else if (a.contains("press")) {
            if (!a["press"].is_string() || a["press"].get<std::string>().empty()) {
                error = where + ": \"press\" must name a UI element";
                return std::nullopt;
            }
            act.kind = Action::Kind::Press;
            act.press = a["press"].get<std::string>();
        } else {
            error = where + ": expected \"touch\", \"drag\" or \"press\"";
            return std::nullopt;
        }
        script._actions.push_back(act);
    }
    // Apply stops at the first action that is not due yet, so the list must be in time order. The
    // sort is stable, so a press and an up both at t 2 happen in the order the script gives them.
    std::stable_sort(script._actions.begin(), script._actions.end(),
                     [](const Action& a, const Action& b) { return a.t < b.t; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string why;
    const auto text = ReadTextFile(path, kMaxBytes, &why);
    if (!text) {
        error = "input script: cannot read " + path + " (" + why + ")";
        return std::nullopt;
    }
    return Parse(*text, error);
}

void InputScript::TouchTo(float x, float y, float scale, InputState& input) {
    // Deltas add up over the moves of one tick: from x 100 to 130 to 150 at scale 0.5 gives 15 +
    // 10 = 25, while mouseX ends at 75.
    const float dx = (x - _x) * scale, dy = (y - _y) * scale;
    _x = x;
    _y = y;
    input.mouseX = x * scale;
    input.mouseY = y * scale;
    input.mouseDeltaX += dx;
    input.mouseDeltaY += dy;
}

void InputScript::Apply(double time, float scale, InputState& input,
                        const std::function<void(const std::string&)>& onPress) {
    input.mousePressed = false;
    input.mouseReleased = false;
    input.mouseDeltaX = input.mouseDeltaY = 0;
    const bool wasDown = _down;
    // Lets an action run on the tick meant for it when rounding leaves the clock a hair short of
    // its time.
    constexpr double kSlack = 1e-9;
    while (_next < _actions.size() && _actions[_next].t <= time + kSlack) {
        const Action& a = _actions[_next];
        switch (a.kind) {
            case Action::Kind::Down:
                // Puts the old position at the landing point first, so TouchTo finds no distance:
                // a finger last at 100 and landing at 900 gives a delta of 0, not 800.
                _x = a.toX;
                _y = a.toY;
                TouchTo(a.toX, a.toY, scale, input);
                input.mousePressed = !_down;
                _down = true;
                break;
            case Action::Kind::Move:
                TouchTo(a.toX, a.toY, scale, input);
                break;
            case Action::Kind::Up:
                input.mouseReleased = _down;
                _down = false;
                // An up also ends a drag that still has time to run, or the block below would go
                // on moving the finger.
                _dragging = false;
                break;
            case Action::Kind::Drag:
                _x = a.fromX;
                _y = a.fromY;
                TouchTo(a.fromX, a.fromY, scale, input);
                input.mousePressed = !_down;
                _down = true;
                _dragging = true;
                _drag = _next;
                break;
            case Action::Kind::Press:
                if (onPress) onPress(a.press);
                break;
        }
        ++_next;
    }
    if (_dragging) {
        const Action& d = _actions[_drag];
        // The position follows the clock, not the number of ticks: a drag from x 100 to 500
        // starting at t 1 and lasting 2 seconds has k 0.25 at time 1.5, so x is 200. A duration of
        // 0 goes straight to the end.
        const double k = d.duration > 0 ? std::clamp((time - d.t) / d.duration, 0.0, 1.0) : 1.0;
        TouchTo(d.fromX + static_cast<float>(k) * (d.toX - d.fromX),
                d.fromY + static_cast<float>(k) * (d.toY - d.fromY), scale, input);
        // A tick landing exactly on the end keeps the finger down there, and the next one lifts
        // it. So a drag of duration 0 begun on time is still down for one tick.
        if (k >= 1.0 && time > d.t + d.duration + kSlack) {
            _dragging = false;
            _down = false;
            input.mouseReleased = true;
        }
    }
    input.mouseDown = _down;
    input.touches.clear();
    if (_down || input.mouseReleased) {
        Touch t;
        t.x = input.mouseX;
        t.y = input.mouseY;
        t.deltaX = input.mouseDeltaX;
        t.deltaY = input.mouseDeltaY;
        // Began is tested before Moved, because a drag's first tick may already carry a delta.
        t.phase = input.mousePressed                 ? Touch::Phase::Began
                  : !_down                           ? Touch::Phase::Ended
                  : (t.deltaX != 0 || t.deltaY != 0) ? Touch::Phase::Moved
                                                     : Touch::Phase::Stationary;
        if (_down || wasDown) input.touches.push_back(t);
    }
}

}  // namespace wx
