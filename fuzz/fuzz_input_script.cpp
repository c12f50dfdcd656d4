// Input script text: a script that loads plays out to its end, a frame at each action, midway
// through each drag and after it (a finger may stay down), with every touch at a finite spot.
#include "app/native/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = wx::InputScript::Parse(text, error);
    if (!script) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::vector<double> times{0.0};
    for (const auto& a : script->Actions()) {
        times.push_back(a.t);
        if (a.kind == wx::InputScript::Action::Kind::Drag) {
            times.push_back(a.t + a.duration / 2);
            times.push_back(a.t + a.duration + 0.01);
        }
    }
    std::sort(times.begin(), times.end());
    times.push_back(times.back() + 1);
    wx::InputState input;
    for (const double t : times) {
        script->Apply(t, 0.5f, input, [](const std::string& name) {
            if (name.empty()) std::abort();
        });
        if (!std::isfinite(input.mouseX) || !std::isfinite(input.mouseY) || input.touches.size() > 1)
            std::abort();
    }
    if (!script->Finished()) std::abort();
    return 0;
}
