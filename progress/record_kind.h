#pragma once
// The kind of record a game keeps, as something the progress store can make:
// each game id is registered with its kind, so every reader of that id (the
// game, the counters, the restart button) reads and writes the whole record.

#include <memory>
#include <type_traits>

#include "progress/game_state.h"

namespace numbricks {

using RecordKind = std::shared_ptr<GameState> (*)();

template <class T>
RecordKind RecordKindOf() {
  static_assert(std::is_base_of_v<GameState, T>, "game records derive from GameState");
  return [] { return std::shared_ptr<GameState>(std::make_shared<T>()); };
}

}  // namespace numbricks
