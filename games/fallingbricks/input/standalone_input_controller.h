#pragma once
// The keyboard (and a game controller, whose pad arrives as these keys): Left
// and Right Arrow step the brick, Down Arrow, Space and Return drop it. Each
// press counts once; holding a key does not repeat it.

#include "games/fallingbricks/input/input_controller.h"

namespace numbricks {

class StandaloneInputController : public InputController {
 public:
  std::string TypeName() const override { return "StandaloneInputController"; }

 protected:
  // Polls the keys pressed in this frame, each on its own, in this order:
  // Left, Right, Down, Space, Return.
  void Frame() override;
};

}  // namespace numbricks
