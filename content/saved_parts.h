#pragma once
// Every part of the player's progress the store keeps, with the words the
// save notice names it by when a repaired save file could not keep it: the
// coins and purchases, each game's board and best and its scores, and the
// settings.

#include <vector>

#include "content/game_catalogue.h"
#include "hud/lost_progress.h"

namespace numbricks::content {

std::vector<SavedPart> SavedParts(const GameCatalogue& catalogue);

}  // namespace numbricks::content
