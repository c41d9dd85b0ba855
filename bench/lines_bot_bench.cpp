// A bot that plays random legal moves of the lines game on the headless
// driver, through real pointer clicks: how many moves the game logic handles
// per second. Frames are long (0.5 s), so each animation step completes in
// one frame and the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "lines_bot.h"

namespace {

void LinesBotMoves(benchmark::State& state) {
  LinesBot bot(42, "Lines", false);
  std::int64_t moves = 0, games = 0;
  for (auto _ : state) {
    if (bot.game->IsOver() || !bot.Move()) {
      bot.Restart();
      ++games;
      continue;
    }
    ++moves;
  }
  state.counters["moves_per_s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(LinesBotMoves)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
