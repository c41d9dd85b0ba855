// A bot that plays the falling-bricks game on the headless driver through
// real input (see fallingbricks_bot.h): it counts the bricks placed per
// second. Frames are long (0.5 s), so each animation step completes in one
// frame and the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "fallingbricks_bot.h"

namespace {

void FallingBricksBotBricks(benchmark::State& state) {
  FallingBricksBot bot(42);
  std::int64_t bricks = 0, games = 0;
  for (auto _ : state) {
    if (!bot.Move()) {
      bot.Restart();
      ++games;
      continue;
    }
    ++bricks;
  }
  state.counters["bricks_per_s"] = benchmark::Counter(static_cast<double>(bricks), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(FallingBricksBotBricks)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
