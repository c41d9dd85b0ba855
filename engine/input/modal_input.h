#pragma once
// A modal layer: while this component is enabled on an active object, that
// object's subtree takes all input, so nothing under a full-screen overlay
// reacts to the player.
//   - Pointer: only elements inside the layer are hit; a press begun outside
//     it ends at once, cancelled (no click), so nothing stays half pressed.
//   - Keys: every key press goes to the layer's KeyPressed alone. The input's
//     KeyPressed stays silent and polling reads every key as up.
// Layers stack: the one enabled last holds the input until it goes.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/input.h"

namespace engine {

class ModalInput : public Component {
 public:
  // Raised in the input phase for each key pressed while this layer holds the input.
  Signal<ModalInput, Key> KeyPressed;

  std::string TypeName() const override { return "ModalInput"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The input hands each key to the layer that holds it.
  friend class Input;
  void Deliver(Key key) { KeyPressed.Raise(key); }
};

}  // namespace engine
