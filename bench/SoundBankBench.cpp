// Cost of making the game's whole sound bank (every effect and the music loop).

#include "engine/audio/Mixer.h"
#include "game/core/SoundBank.h"

#include <benchmark/benchmark.h>

namespace wx {
namespace {

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        Mixer mixer;
        BuildSoundBank(mixer);
        for (const char* name : sounds::kAll) benchmark::DoNotOptimize(mixer.Samples(name).data());
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wx
