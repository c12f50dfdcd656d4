// One physics step of the run as the game plays it: the character's movement with swerving, the
// candle chain placing every candle, every candle rolling, and the physics world with its
// triggers, for a long chain on a track lined with trigger volumes. Times are compared with the
// bare smoothing loop of ChainFloorBench.cpp over the same number of candles.

#include "BenchPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelRig.h"
#include "game/content/LevelScene.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/track/CandleFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace wx {
namespace {

using bench::BenchPlatform;

GameSettings LoadSettings() {
    std::string error;
    auto s = GameSettingsFile::Load(std::string(WX_BENCH_ASSETS) + "/settings/game_settings.json", &error);
    if (!s) std::fprintf(stderr, "%s\n", error.c_str());
    return s.value_or(GameSettings{});
}

struct Run {
    BenchPlatform platform;
    GameSettings settings = LoadSettings();
    Engine engine{platform};
    LevelRig rig;

    Run(int candles, int triggers) {
        engine.GetTime().tickDeltaTime = 0.02;  // one tick, one fixed step
        // A 4100 m track from z = -50, laid as ten platforms (a level's platform is at most 500 m).
        std::string platforms;
        for (int i = 0; i < 10; ++i)
            platforms += std::string(i ? ", " : "") + R"({"type": "platform", "position": [0, 0, )" +
                         std::to_string(155 + 410 * i) + R"(], "size": [6, 1, 410]})";
        std::string error;
        auto level = ParseLevel(R"({"objects": [)" + platforms + "]}", "bench", error);
        if (!level) std::fprintf(stderr, "%s\n", error.c_str());
        rig = BuildLevelScene(engine.GetScene(), settings, *level);
        // The starting chain: a row of candles touching the character, picked up one per step.
        const TrackLinks links = TrackLinksOf(rig);
        for (int i = 0; i < candles; ++i)
            CreateCandle(engine.GetScene(), {}, {0, 0, 0.75f + 0.6f * static_cast<float>(i)}, &settings,
                         nullptr, &links);
        // Station-sized trigger volumes along the track.
        for (int i = 0; i < triggers; ++i) {
            SceneObject& t = engine.GetScene().Create("Station");
            t.GetTransform().localPosition = {0, 0.5f, 250.0f + 35.0f * static_cast<float>(i)};
            auto& box = t.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {6, 1, 3};
        }
        engine.Frame(0.02);
        rig.movement->StartMovement();
        rig.movement->SetSpeed(settings.initialPlayerSpeed);
        // The running character pushes into the row and picks the candles up; timing starts with
        // the whole row on the chain.
        for (int i = 0; i < 4 * candles + 100 && ChainLength() < static_cast<size_t>(candles); ++i) Step(i);
        if (ChainLength() < static_cast<size_t>(candles))
            std::fprintf(stderr, "the chain holds %zu of %d candles\n", ChainLength(), candles);
    }

    size_t ChainLength() const { return rig.chain->stackable.size(); }

    // One frame of one physics step; the finger sweeps left and right.
    void Step(int64_t frame) {
        InputState& in = platform.MutableInput();
        in.touches.assign(1, Touch{});
        in.touches[0].phase = Touch::Phase::Moved;
        in.touches[0].deltaX = (frame / 40) % 2 == 0 ? 6.0f : -6.0f;
        engine.Frame(0.02);
    }
};

void BM_RunStep(benchmark::State& state) {
    Run run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["chainAtStart"] = static_cast<double>(run.ChainLength());
    if (run.ChainLength() < static_cast<size_t>(state.range(0))) state.SkipWithError("the chain is not full");
    int64_t frame = 0;
    for (auto _ : state) run.Step(frame++);
    state.counters["chain"] = static_cast<double>(run.ChainLength());
}
// Chain length 30 … 1000 on 100 triggers, and 0 … 1000 triggers under a 300-candle chain.
BENCHMARK(BM_RunStep)
    ->Args({30, 100})
    ->Args({100, 100})
    ->Args({300, 100})
    ->Args({1000, 100})
    ->Args({300, 0})
    ->Args({300, 1000})
    ->Unit(benchmark::kMicrosecond);

// The chain's smoothing call alone, on a full chain.
void BM_ChainRefresh(benchmark::State& state) {
    Run run(static_cast<int>(state.range(0)), 0);
    if (run.ChainLength() < static_cast<size_t>(state.range(0))) state.SkipWithError("the chain is not full");
    FrontStackMovementManager& chain = *run.rig.chain;
    for (auto _ : state) {
        chain.Refresh();
        benchmark::ClobberMemory();
    }
    state.counters["chain"] = static_cast<double>(run.ChainLength());
}
BENCHMARK(BM_ChainRefresh)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wx
