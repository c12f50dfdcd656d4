#pragma once
// Small level files for the run's scenario tests.

#include <string>

namespace wx::test {

/// A straight platform from z = -5 to z = 195 and the given extra objects (JSON list items).
inline std::string TrackLevel(const std::string& objects = "") {
    return R"({"background": "sky", "fogColor": "#ffd9ec", "objects": [
        {"type": "platform", "position": [0, 0, 95], "size": [6, 1, 200]})" +
           (objects.empty() ? std::string() : ",\n" + objects) + "]}";
}

/// A candle lying on the track at (x, z).
inline std::string CandleAt(float x, float z, const std::string& extra = "") {
    return R"({"type": "candle", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "]" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace wx::test
