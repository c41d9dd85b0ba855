// A bot that plays the falling-bricks game on the headless driver through
// real input: each brick is either sent to a random column by a touch on its
// strip (which drops it when the finger lifts) or steered with a few arrow
// key presses and dropped with Down. It counts the bricks placed per second.
// Frames are long (0.5 s), so each animation step completes in one frame and
// the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "bot_table.h"

#include <string>

#include "content/content.h"
#include "games/fallingbricks/catalogue_entry.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"

namespace {

using numbricks::GameControllerFallingBricks;

// The game's id, as its catalogue entry gives it.
const std::string kGame = numbricks::content::FallingBricksGame().name;

struct Bot : BotTable<GameControllerFallingBricks> {
  explicit Bot(std::uint64_t seed) : BotTable(seed, kGame) { Restart(); }

  void Restart() {
    NewGame();
    strips = game->columnsParent->Children();
  }

  void Key(engine::Key key) {
    runtime.GetInput().QueueKey(key, true);
    runtime.GetInput().QueueKey(key, false);
    driver.Step(kFrame);
  }

  // One brick, from its entry to the entry of the next. False once the game is over.
  bool Place() {
    if (random.Range(0, 2) == 0) {
      driver.Click(*strips[static_cast<std::size_t>(random.Range(0, static_cast<int>(strips.size())))]);
    } else {
      for (int presses = random.Range(0, 4); presses > 0 && !game->IsFalling(); --presses)
        Key(random.Range(0, 2) == 0 ? engine::Key::Left : engine::Key::Right);
      if (!game->IsFalling()) Key(engine::Key::Down);
    }
    while (game->IsFalling() && !game->IsOver()) driver.Step(kFrame);
    return !game->IsOver();
  }

  std::vector<engine::GameObject*> strips;
};

void FallingBricksBotBricks(benchmark::State& state) {
  Bot bot(42);
  std::int64_t bricks = 0, games = 0;
  for (auto _ : state) {
    if (!bot.Place()) {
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
