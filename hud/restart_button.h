#pragma once
// Starts the game on screen over: empties its saved board, saves, and reloads
// the scene, which builds everything again and lets the game deal a new board.
// The carousel built by the reload opens on that same game. A board given
// up after a move counts as a finished game in the game's scores.

#include "engine/core/component.h"

namespace numbricks {

class RestartButton : public engine::Component {
 public:
  void OnClick();

  std::string TypeName() const override { return "RestartButton"; }

 protected:
  // Binds the click of the button on the same object.
  void Start() override;
};

}  // namespace numbricks
