// Every catalogue game's automatic player plays random legal moves on the
// headless driver, through real input (a click, a key, a drag): how many
// moves the game logic handles per second, a move being a lines move, a
// tap, a brick placed or a figure placed. Frames are long (0.5 s), so each
// animation step completes in one frame and the figure measures the logic,
// not the clock. One benchmark per game, named by its id:
//
//   bot_bench --benchmark_filter=Lines$
//
// "missed" counts moves after which the saved record is as it was: every
// move a player makes is legal, so in most games it stays 0; the
// falling-bricks player's touch sometimes comes while no brick can take it
// (the next one not in yet), and such a move changes nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "content/game_catalogue.h"
#include "support/bot_table.h"

namespace {

constexpr std::uint64_t kSeed = 42;

std::optional<engine::PreferenceValue> Saved(testing_support::BotTable& bot) { return bot.prefs.Get(bot.id); }

void BotMoves(benchmark::State& state, const numbricks::GamePreset& preset) {
  testing_support::BotTable bot(kSeed, preset);
  std::int64_t moves = 0, games = 0, missed = 0;
  for (auto _ : state) {
    const auto before = Saved(bot);
    if (!bot.Move()) {
      bot.Restart();
      ++games;
      continue;
    }
    missed += Saved(bot) == before;
    ++moves;
  }
  state.counters["moves_per_s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["games"] = static_cast<double>(games);
  state.counters["missed"] = static_cast<double>(missed);
}

}  // namespace

int main(int argc, char** argv) {
  for (const numbricks::GamePreset& game : numbricks::content::ShippedGames()) {
    if (!game.autoPlayer) {
      std::printf("%s: no automatic player\n", game.name.c_str());
      continue;
    }
    benchmark::RegisterBenchmark(game.name.c_str(), [&game](benchmark::State& state) { BotMoves(state, game); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(3.0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
