#pragma once
// Scenes that hold one game of the catalogue on its own, each named by the
// game's id: for playing and checking a game without the carousel around it.

#include "content/game_catalogue.h"

namespace engine {
class Runtime;
}

namespace numbricks::content {

void RegisterGameScenes(engine::Runtime& runtime, const GameCatalogue& catalogue);

}  // namespace numbricks::content
