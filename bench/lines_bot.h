#pragma once
// A bot that plays legal moves of the lines game, square or hexagonal,
// through real pointer clicks: a random brick, then a random cell it can
// reach. An aiming bot plays as a person does instead: of every move it can
// make, one that joins the largest group of equal numbers (so it builds
// groups up and merges them), a random one among equals.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot_table.h"

#include "board/board_geometry.h"
#include "board/grid.h"
#include "board/wave_algorithm.h"
#include "games/lines/game_controller.h"

struct LinesBot : BotTable<numbricks::GameController> {
  LinesBot(std::uint64_t seed, std::string gameId, bool hexagonal, bool aim = false)
      : BotTable(seed, std::move(gameId)), hexagonal(hexagonal), aim(aim) {
    Restart();
  }

  void Restart() {
    NewGame();
    cells.clear();
    for (engine::GameObject* child : game->fieldTransform->Children())
      if (child->Name() == "Cell") cells.push_back(child);
  }

  // One random legal move, played to its end. False when no move is left.
  bool Move() {
    using numbricks::Coords;
    const Coords size = game->bricksCount;
    std::vector<Coords> bricks;
    numbricks::Grid<bool> occupied(size);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (game->BrickAt({x, y})) {
          occupied.At({x, y}) = true;
          bricks.push_back({x, y});
        }
    auto neighbours = [&](Coords c) {
      return hexagonal ? numbricks::HexagonalAdjacentCoords(c, size.x, size.y)
                       : numbricks::SquareAdjacentCoords(c, size.x, size.y);
    };
    if (aim) {
      const auto move = AimedMove(bricks, occupied, neighbours);
      if (!move) return false;
      Play(move->first, move->second);
      return true;
    }
    for (int attempt = 0; attempt < 20 && !bricks.empty(); ++attempt) {
      const Coords from = bricks[static_cast<std::size_t>(random.Range(0, static_cast<int>(bricks.size())))];
      auto reachable = numbricks::WaveAlgorithm::GetArea(occupied, from, neighbours, [](bool taken) { return !taken; });
      if (reachable.size() < 2) continue;
      Play(from, reachable[static_cast<std::size_t>(random.Range(1, static_cast<int>(reachable.size())))]);
      return true;
    }
    return false;
  }

  void Play(numbricks::Coords from, numbricks::Coords to) {
    driver.Click(game->BrickAt(from)->gameObject());
    driver.Click(*cells[static_cast<std::size_t>(to.x * game->bricksCount.y + to.y)]);
    while (runtime.ActiveScene().HasPendingWork()) driver.Step(kFrame);
  }

  template <class Neighbours>
  std::optional<std::pair<numbricks::Coords, numbricks::Coords>> AimedMove(const std::vector<numbricks::Coords>& bricks,
                                                                           const numbricks::Grid<bool>& occupied,
                                                                           Neighbours& neighbours) {
    using numbricks::Coords;
    numbricks::Grid<int> numbers(game->bricksCount);
    for (Coords c : bricks) numbers.At(c) = game->BrickAt(c)->Number();
    std::vector<std::pair<Coords, Coords>> best;
    std::size_t bestGroup = 0;
    for (Coords from : bricks) {
      auto reachable = numbricks::WaveAlgorithm::GetArea(occupied, from, neighbours, [](bool taken) { return !taken; });
      const int number = numbers.At(from);
      numbers.At(from) = 0;
      for (std::size_t i = 1; i < reachable.size(); ++i) {
        const Coords to = reachable[i];
        numbers.At(to) = number;
        const std::size_t group =
            numbricks::WaveAlgorithm::GetArea(numbers, to, neighbours, [number](int n) { return n == number; }).size();
        numbers.At(to) = 0;
        if (group < bestGroup) continue;
        if (group > bestGroup) best.clear();
        bestGroup = group;
        best.push_back({from, to});
      }
      numbers.At(from) = number;
    }
    if (best.empty()) return std::nullopt;
    return best[static_cast<std::size_t>(random.Range(0, static_cast<int>(best.size())))];
  }

  bool hexagonal;
  bool aim;
  std::vector<engine::GameObject*> cells;
};
