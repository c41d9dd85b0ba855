#pragma once
// A bot that plays random legal taps of the tap-merge game through real
// pointer clicks: a random brick with an equal neighbour.

#include <string>
#include <vector>

#include "bot_table.h"

#include "games/tapmerge/catalogue_entry.h"
#include "games/tapmerge/game_controller_tap_merge.h"

struct TapMergeBot : BotTable<numbricks::GameControllerTapMerge> {
  explicit TapMergeBot(std::uint64_t seed) : BotTable(seed, numbricks::TapMergeGame().name) { Restart(); }

  void Restart() { NewGame(); }

  int NumberAt(numbricks::Coords c) const {
    const numbricks::NumberedBrick* brick = game->BrickAt(c);
    return brick ? brick->Number() : 0;
  }

  // One random tap on a brick with an equal neighbour, played to its end.
  // False when no such brick is left.
  bool Tap() {
    using numbricks::Coords;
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

  // A board without a legal tap ends at the next tap of any brick.
  void EndGame() {
    if (game->IsOver()) return;
    driver.Click(game->BrickAt({0, 0})->gameObject());
    while (runtime.ActiveScene().HasPendingWork()) driver.Step(kFrame);
  }

  // One tap; false when the game is over (and then ended).
  bool Move() {
    if (!game->IsOver() && Tap()) return true;
    EndGame();
    return false;
  }

  std::vector<numbricks::Coords> candidates;
};
