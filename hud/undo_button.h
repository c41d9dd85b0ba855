#pragma once
// Takes the last move of the game on screen back (see UndoStep): the board,
// the score, the best, the coins and the announced bricks return to where
// they stood before it, and the scene is built again on that game, which
// restores the board from its record as after any start. Faded and deaf
// while there is no step to take back.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace numbricks {

class UndoButton : public engine::Component {
 public:
  static constexpr float kUnavailableAlpha = 0.35f;

  // Does nothing while CanUndo() is false.
  void OnClick();
  bool CanUndo();

  std::string TypeName() const override { return "UndoButton"; }

 protected:
  // Binds the click of the button on the same object and follows the step.
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateLook();

  engine::ScopedConnection stepChanged_;
  engine::ScopedConnection progressChanged_;
};

}  // namespace numbricks
