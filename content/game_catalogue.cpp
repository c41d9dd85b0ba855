/*
 * Holds the one list of games and looks entries up in it by id.
 */
#include "content/game_catalogue.h"

#include "content/blocks_content.h"
#include "content/fallingbricks_content.h"
#include "content/lines_content.h"
#include "content/tapmerge_content.h"

namespace numbricks::content {

const GameCatalogue& ShippedGames() {
  // Built on the first call and kept, so references and pointers into it stay good.
  static const GameCatalogue games = {
      LinesHexagonalGame(),
      LinesGame(),
      TapMergeGame(),
      FallingBricksGame(),
      BlocksGame(),
  };
  return games;
}

const GamePreset* FindGame(const GameCatalogue& catalogue, const std::string& id) {
  for (const GamePreset& game : catalogue)
    if (game.name == id) return &game;
  // An unknown id gives null, so callers must check before use.
  return nullptr;
}

std::string GameIds(const GameCatalogue& catalogue) {
  std::string ids;
  for (const GamePreset& game : catalogue) ids += (ids.empty() ? "" : ", ") + game.name;
  return ids;
}

}  // namespace numbricks::content
