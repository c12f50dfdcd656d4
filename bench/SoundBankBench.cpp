// Start-up cost of making the game's sound bank (every effect and the music loop).

#include "engine/audio/Mixer.h"
#include "game/core/SoundBank.h"

#include <benchmark/benchmark.h>

namespace wx {
namespace {

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        Mixer mixer;
        BuildSoundBank(mixer);
        benchmark::DoNotOptimize(mixer.Samples(sounds::kMusic).data());
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wx
