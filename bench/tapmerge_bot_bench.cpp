// A bot that plays random legal taps of the tap-merge game on the headless
// driver, through real pointer clicks: how many taps the game logic handles
// per second. Frames are long (0.5 s), so each animation step completes in
// one frame and the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "tapmerge_bot.h"

namespace {

void TapMergeBotTaps(benchmark::State& state) {
  TapMergeBot bot(42);
  std::int64_t taps = 0, games = 0;
  for (auto _ : state) {
    if (!bot.Move()) {
      bot.Restart();
      ++games;
      continue;
    }
    ++taps;
  }
  state.counters["taps_per_s"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(TapMergeBotTaps)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
