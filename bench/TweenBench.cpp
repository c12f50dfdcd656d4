// Cost of one TweenManager::Tick with N running tweens (endless yoyo loops, so none ends).

#include "BenchPlatform.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace wx {
namespace {

using bench::BenchPlatform;

constexpr double kFrame = 1.0 / 45.0;

void BM_TweenTickFloats(benchmark::State& state) {
    BenchPlatform platform;
    Engine engine(platform);
    TweenManager& tweens = engine.Tweens();
    const auto n = static_cast<size_t>(state.range(0));
    // Sized once and never grown, because each tween's getter and setter keep a raw pointer to an
    // element, which a reallocation would leave dangling.
    std::vector<float> values(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        // Durations step by a millisecond, from 1 s for tween 0 to 10.999 s for the last of 10000,
        // so the loops drift apart instead of all turning on the same tick.
        tweens.To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0 + 0.001 * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Tick(kFrame, kFrame);  // starts them all
    for (auto _ : state) {
        tweens.Tick(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts one item per tween per tick, so the reported rate can be compared across the
    // different N.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenTickFloats)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenTickTransformMoves(benchmark::State& state) {
    BenchPlatform platform;
    Engine engine(platform);
    TweenManager& tweens = engine.Tweens();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject& o = engine.GetScene().Create("o");
        tweens.Move(o, glm::vec3(static_cast<float>(i), 5.0f, 10.0f), 1.0 + 0.001 * i)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // Untimed, so the work of a tween's first tick stays out of the measured loop.
    tweens.Tick(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Tick(kFrame, kFrame);
        // The results land in separate scene objects rather than one array, so all memory is
        // treated as read here.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenTickTransformMoves)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace wx
