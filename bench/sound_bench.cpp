// Synthesis of the game's sounds, as the first use of each template makes them: every effect, and the music
// loop on its own (the longest by far).
#include <benchmark/benchmark.h>

#include "content/sounds/sounds.h"

namespace {
using namespace Quorvel::Tamberlo::Content;

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view id : SoundIds())
      if (!IsMusic(id)) benchmark::DoNotOptimize(SynthesizeSound(id));
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SynthesizeSound(kMusicLoop));
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
