/*
 * Turns key presses, polled each frame, into the base class's commands.
 */
#include "games/fallingbricks/input/standalone_input_controller.h"

#include "engine/input/input.h"
#include "engine/core/runtime.h"

namespace numbricks {

void StandaloneInputController::Frame() {
  const engine::Input& input = engine::Input::Current(runtime());
  // Steering goes before the drop keys: the game ignores Left and Right once a brick is dropping.
  if (input.GetKeyDown(engine::Key::Left)) OnLeft();
  if (input.GetKeyDown(engine::Key::Right)) OnRight();
  if (input.GetKeyDown(engine::Key::Down)) OnDown();
  if (input.GetKeyDown(engine::Key::Space)) OnDown();
  if (input.GetKeyDown(engine::Key::Return)) OnDown();
}

}  // namespace numbricks
