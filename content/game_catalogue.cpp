/*
 * Holds the shipped presets in one list, built on the first call, with lookup and listing by id.
 */
#include "content/game_catalogue.h"

#include "games/blocks/catalogue_entry.h"
#include "games/fallingbricks/catalogue_entry.h"
#include "games/lines/catalogue_entry.h"
#include "games/tapmerge/catalogue_entry.h"

namespace numbricks::content {

const GameCatalogue& ShippedGames() {
  static const GameCatalogue games = {
      LinesHexagonalGame(),
      LinesGame(),
      TapMergeGame(),
      FallingBricksGame(),
      BlocksGame(),
  };
  return games;
}

// The result points into catalogue and is valid no longer than its entries; of equal ids the first
// wins.
const GamePreset* FindGame(const GameCatalogue& catalogue, const std::string& id) {
  for (const GamePreset& game : catalogue)
    if (game.name == id) return &game;
  return nullptr;
}

std::string GameIds(const GameCatalogue& catalogue) {
  std::string ids;
  for (const GamePreset& game : catalogue) ids += (ids.empty() ? "" : ", ") + game.name;
  return ids;
}

}  // namespace numbricks::content
