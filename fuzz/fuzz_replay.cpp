// Replay text: a replay that loads plays out tick by tick with every value in range (on its own
// surface and on another), and writes out to text that loads back to the same replay, a level
// run's start included.
#include "app/Replay.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = wx::Replay::Parse(text, error);
    if (!replay) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string again;
    const auto back = wx::Replay::Parse(replay->ToText(), again);
    if (!back || back->changes.size() != replay->changes.size() ||
        back->presses.size() != replay->presses.size() || back->ticks != replay->ticks ||
        back->version != replay->version || back->start.has_value() != replay->start.has_value() ||
        back->surfaceWidth != replay->surfaceWidth || back->score != replay->score ||
        back->outcome != replay->outcome)
        std::abort();
    if (replay->start) {
        const auto& a = *replay->start;
        const auto& b = *back->start;
        if (a.save != b.save || a.randomSeed != b.randomSeed || a.randomDraws != b.randomDraws ||
            a.time != b.time || a.frameCount != b.frameCount || a.persistentRoots != b.persistentRoots ||
            a.persistentActive != b.persistentActive || a.saveFailsAt != b.saveFailsAt ||
            a.adsInitRemaining != b.adsInitRemaining || !std::isfinite(a.accumulator) || a.time < 0)
            std::abort();
    }
    wx::InputState input;
    size_t presses = 0;
    // Only the ticks something happens in: a replay may hold a day of ticks.
    auto play = [&](int64_t tick) {
        replay->Play(tick, input, [&](const std::string& name) {
            if (name.size() > wx::Replay::kMaxNameLength) std::abort();
            ++presses;
        });
        if (input.touches.size() > wx::Replay::kMaxTouches || !std::isfinite(input.mouseX) ||
            std::abs(input.mouseY) > wx::Replay::kMaxCoordinate)
            std::abort();
        const wx::InputState onWindow = wx::OnSurface(*replay, input, 540, 960);
        for (const wx::Touch& t : onWindow.touches)
            if (!std::isfinite(t.x) || !std::isfinite(t.deltaY)) std::abort();
    };
    for (const auto& c : back->changes) play(c.tick);
    for (const auto& p : back->presses) play(p.tick);
    play(replay->ticks);
    if (presses != replay->presses.size()) std::abort();
    return 0;
}
