#pragma once
// One selectable game: its id (the name its record is saved under), its price
// and the template that builds the game mode with its board.

#include <string>

#include "engine/prefab.h"
#include "common/price.h"

namespace numbricks {

struct GamePreset {
  std::string name;
  Price price;
  // The template's tree holds a BaseGameController whose board has an
  // Animator with the triggers "Big", "Middle" and "Small".
  engine::PrefabRef gamePrefab;
};

}  // namespace numbricks
