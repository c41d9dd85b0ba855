// A bot that plays random legal moves of the block-placement game on the
// headless driver, through real pointer events: it presses a slot, drags
// the figure to a cell where it fits and lets go. The figure is how many
// figures the game places per second. Frames are long (0.5 s), so the
// pick-up glide and the clearing animations finish within one frame and the
// figure measures the game, not the clock.

#include <benchmark/benchmark.h>

#include "bot_table.h"

#include <string>

#include <optional>
#include <vector>

#include "content/content.h"
#include "games/blocks/catalogue_entry.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/blocks/game_controller_blocks.h"
#include "progress/user_progress.h"

namespace {

using numbricks::Coords;
using numbricks::GameControllerBlocks;

// The game's id, as its catalogue entry gives it.
const std::string kGame = numbricks::content::BlocksGame().name;

struct Bot : BotTable<GameControllerBlocks> {
  explicit Bot(std::uint64_t seed) : BotTable(seed, kGame) { Restart(); }

  void Restart() {
    NewGame();
  }

  struct Option {
    int slot;
    Coords cell;
  };

  // A random legal placement: random tries first, as most boards leave many,
  // then every one there is, so a board with few left still finds them.
  std::optional<Option> PickMove() {
    const Coords size = game->bricksCount;
    const int slots = static_cast<int>(game->figureControllers.size());
    auto fits = [&](const Option& o) {
      const numbricks::FigureController& slot = *game->figureControllers[static_cast<std::size_t>(o.slot)];
      return game->IsCanPlaceFigure(o.cell.x, o.cell.y, slot);
    };
    for (int attempt = 0; attempt < 32; ++attempt) {
      const Option o{random.Range(0, slots), {random.Range(0, size.x), random.Range(0, size.y)}};
      if (fits(o)) return o;
    }
    std::vector<Option> options;
    for (int slot = 0; slot < slots; ++slot)
      for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
          if (fits({slot, {x, y}})) options.push_back({slot, {x, y}});
    if (options.empty()) return std::nullopt;
    return options[static_cast<std::size_t>(random.Range(0, static_cast<int>(options.size())))];
  }

  int Score() { return numbricks::UserProgress::Current().GetGameState<numbricks::GameStateBlocks>(kGame)->Score(); }

  // One random legal placement, as a press, a drag and a release in one
  // frame. False when no figure fits.
  bool Move() {
    const std::optional<Option> found = PickMove();
    if (!found) return false;
    const Option& pick = *found;
    const engine::Vec2 press = engine::HeadlessDriver::Centre(game->figureControllers[static_cast<std::size_t>(pick.slot)]->gameObject());
    const engine::Vec2 target = *game->PointerForCell(pick.slot, pick.cell);
    const int before = Score();
    engine::Input& input = runtime.GetInput();
    input.QueuePointer({engine::PointerInput::Kind::Down, press});
    input.QueuePointer({engine::PointerInput::Kind::Move, target});
    input.QueuePointer({engine::PointerInput::Kind::Up, target});
    driver.Step(kFrame);
    // Every move the bot makes is legal, so every figure must land.
    if (Score() <= before) ++missed;
    return true;
  }

  std::int64_t missed = 0;
};

void BlocksBotFigures(benchmark::State& state) {
  Bot bot(42);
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
