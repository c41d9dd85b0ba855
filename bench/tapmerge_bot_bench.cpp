// A bot that plays random legal taps of the tap-merge game on the headless
// driver, through real pointer clicks: how many taps the game logic handles
// per second. Frames are long (0.5 s), so each animation step completes in
// one frame and the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "bot_table.h"

#include <string>

#include <vector>

#include "content/content.h"
#include "games/tapmerge/catalogue_entry.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/tapmerge/game_controller_tap_merge.h"

namespace {

using numbricks::Coords;
using numbricks::GameControllerTapMerge;

// The game's id, as its catalogue entry gives it.
const std::string kGame = numbricks::content::TapMergeGame().name;

struct Bot : BotTable<GameControllerTapMerge> {
  explicit Bot(std::uint64_t seed) : BotTable(seed, kGame) { Restart(); }

  void Restart() {
    NewGame();
  }

  int NumberAt(Coords c) const {
    const numbricks::NumberedBrick* brick = game->BrickAt(c);
    return brick ? brick->Number() : 0;
  }

  // One random tap on a brick with an equal neighbour, played to its end.
  // False when no such brick is left.
  bool Tap() {
    const Coords size = game->bricksCount;
    candidates.clear();
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        const int n = NumberAt({x, y});
        if (n > 0 && ((x + 1 < size.x && NumberAt({x + 1, y}) == n) || (y + 1 < size.y && NumberAt({x, y + 1}) == n) ||
                      (x > 0 && NumberAt({x - 1, y}) == n) || (y > 0 && NumberAt({x, y - 1}) == n)))
          candidates.push_back({x, y});
      }
    if (candidates.empty()) return false;
    const Coords cell = candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    driver.Click(game->BrickAt(cell)->gameObject());
    while (runtime.ActiveScene().HasPendingWork()) driver.Step(kFrame);
    return true;
  }

  std::vector<Coords> candidates;
};

void TapMergeBotTaps(benchmark::State& state) {
  Bot bot(42);
  std::int64_t taps = 0, games = 0;
  for (auto _ : state) {
    if (bot.game->IsOver() || !bot.Tap()) {
      // A board without a legal tap ends at the next tap of any brick.
      if (!bot.game->IsOver()) {
        bot.driver.Click(bot.game->BrickAt({0, 0})->gameObject());
        while (bot.runtime.ActiveScene().HasPendingWork()) bot.driver.Step(Bot::kFrame);
      }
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
