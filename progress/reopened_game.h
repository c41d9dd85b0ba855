#pragma once
// The game a scene reload was asked from. A restart reloads the whole scene,
// and the carousel built again would open on its usual first game; a player
// who asked for a new game of the one on screen expects to stay in it. The
// restart leaves the game's id here before the reload, and the carousel built
// by the reload takes it, once. A cold start finds it empty.
//
// One per runtime (engine::Runtime::ClassWide), so it outlives the reload
// and never a run.

#include <string>
#include <utility>

namespace numbricks {

class ReopenedGame {
 public:
  void Ask(std::string gameId) { gameId_ = std::move(gameId); }
  // The id asked for, emptied by the taking; empty when nothing was asked.
  std::string Take() { return std::exchange(gameId_, {}); }

 private:
  std::string gameId_;
};

}  // namespace numbricks
