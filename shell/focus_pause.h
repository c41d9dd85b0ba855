#pragma once
// Pauses the shown game when the window loses the focus or is minimised, if
// that game runs on a clock of its own (its entry asks for it): the pause
// view opens as its toggle opens it, and the game stays paused until the
// player resumes. Nothing happens while another view already holds the game
// still, or once the game is over.

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "shell/game_selector.h"

namespace numbricks {

class FocusPause : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<GameSelector> selector;
  engine::Ref<engine::ui::Toggle> pauseToggle;

  void OnFocusLost();

  std::string TypeName() const override { return "FocusPause"; }

 protected:
  void OnCreate() override;
};

}  // namespace numbricks
