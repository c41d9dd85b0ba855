// A bot that plays random legal moves of the lines game on the headless
// driver, through real pointer clicks: how many moves the game logic handles
// per second. Frames are long (0.5 s), so each animation step completes in
// one frame and the figure measures the logic, not the clock.

#include <benchmark/benchmark.h>

#include "bot_table.h"

#include <vector>

#include "board/board_geometry.h"
#include "board/wave_algorithm.h"
#include "content/content.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/lines/game_controller.h"

namespace {

using numbricks::Coords;
using numbricks::GameController;

constexpr const char* kGame = "Lines";

struct Bot : BotTable<GameController> {
  explicit Bot(std::uint64_t seed) : BotTable(seed, kGame) { Restart(); }

  void Restart() {
    NewGame();
    cells.clear();
    for (engine::GameObject* child : game->fieldTransform->Children())
      if (child->Name() == "Cell") cells.push_back(child);
  }

  // One random legal move, played to its end. False when no move is left.
  bool Move() {
    const Coords size = game->bricksCount;
    std::vector<Coords> bricks;
    numbricks::Grid<bool> occupied(size);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (game->BrickAt({x, y})) {
          occupied.At({x, y}) = true;
          bricks.push_back({x, y});
        }
    for (int attempt = 0; attempt < 20 && !bricks.empty(); ++attempt) {
      const Coords from = bricks[static_cast<std::size_t>(random.Range(0, static_cast<int>(bricks.size())))];
      auto reachable = numbricks::WaveAlgorithm::GetArea(
          occupied, from, [&](Coords c) { return numbricks::SquareAdjacentCoords(c, size.x, size.y); },
          [](bool taken) { return !taken; });
      if (reachable.size() < 2) continue;
      const Coords to = reachable[static_cast<std::size_t>(random.Range(1, static_cast<int>(reachable.size())))];
      driver.Click(game->BrickAt(from)->gameObject());
      driver.Click(*cells[static_cast<std::size_t>(to.x * size.y + to.y)]);
      while (runtime.ActiveScene().HasPendingWork()) driver.Step(kFrame);
      return true;
    }
    return false;
  }

  std::vector<engine::GameObject*> cells;
};

void LinesBotMoves(benchmark::State& state) {
  Bot bot(42);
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
