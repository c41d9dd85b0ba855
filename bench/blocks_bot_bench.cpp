// A bot that plays random legal moves of the block-placement game on the
// headless driver, through real pointer events (see blocks_bot.h). The
// figure is how many figures the game places per second. Frames are long
// (0.5 s), so the pick-up glide and the clearing animations finish within
// one frame and the figure measures the game, not the clock.

#include <benchmark/benchmark.h>

#include "blocks_bot.h"

namespace {

void BlocksBotFigures(benchmark::State& state) {
  BlocksBot bot(42);
  std::int64_t figures = 0, games = 0;
  for (auto _ : state) {
    if (bot.game->IsOver() || !bot.Move()) {
      bot.Restart();
      ++games;
      continue;
    }
    ++figures;
  }
  state.counters["figures_per_s"] = benchmark::Counter(static_cast<double>(figures), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
  state.counters["missed"] = static_cast<double>(bot.missed);
}
BENCHMARK(BlocksBotFigures)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
