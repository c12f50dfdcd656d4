// The floor a chain refresh is measured against: N candles, each following the one before with
// damped smoothing sideways and up and placed a fixed step ahead, in one tight loop over plain
// float arrays. The game's chain benchmarks (RunBench.cpp) report their time as a ratio to this.

#include "engine/math/Smoothing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace wx {
namespace {

struct BareChain {
    std::vector<float> x, y, z, vx, vy;

    explicit BareChain(int n) : x(n), y(n, 0.5f), z(n), vx(n), vy(n) {
        for (int i = 0; i < n; ++i) z[static_cast<size_t>(i)] = 0.6f * static_cast<float>(i + 1);
    }

    // The lead's position moves every step; candle i follows candle i - 1 (candle 0 the lead).
    void Step(float leadX, float leadZ) {
        const float dt = 0.02f, omega = 2.0f / 0.1f;
        const float k = omega * dt;
        const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        float fx = leadX, fy = 0.5f, fz = leadZ;
        const size_t n = x.size();
        for (size_t i = 0; i < n; ++i) {
            const float cx = x[i] - fx, cy = y[i] - fy;
            const float tx = (vx[i] + omega * cx) * dt, ty = (vy[i] + omega * cy) * dt;
            vx[i] = (vx[i] - omega * tx) * e;
            vy[i] = (vy[i] - omega * ty) * e;
            x[i] = fx + (cx + tx) * e;
            y[i] = fy + (cy + ty) * e;
            z[i] = fz + 0.6f;
            fx = x[i];
            fy = y[i];
            fz = z[i];
        }
    }
};

void BM_BareChainLoop(benchmark::State& state) {
    BareChain chain(static_cast<int>(state.range(0)));
    int64_t frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * 0.02f;
        chain.Step(std::sin(t), 0.2f * t);
        benchmark::DoNotOptimize(chain.x.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareChainLoop)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wx
