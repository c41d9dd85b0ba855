#pragma once
// What a game shows, in the terms of its saved record: how a check of the
// saves (the soak) holds the screen against the store without knowing the
// game. A game whose record is its board's numbers and nothing else needs
// no entry of its own; the others say in their catalogue entry how they
// read, on the screen and in the record.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/base_game_controller.h"

namespace numbricks {

struct SavedLook {
  std::vector<int> cells;  // x·H + y, 0 for an empty cell
  std::vector<int> more;   // what else the record keeps, in the game's own order

  bool operator==(const SavedLook&) const = default;
};

struct SavedLookReader {
  // The look of the game on the screen.
  std::function<SavedLook(const BaseGameController&)> shown;
  // The look a record of the game keeps (its board of size cells).
  std::function<SavedLook(const nlohmann::json& record, Coords size)> stored;
};

}  // namespace numbricks
