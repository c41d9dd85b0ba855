#pragma once
// A view the keyboard focus keeps to: while this component is enabled on an
// active object, Tab and Shift+Tab step only over the controls of that
// object's subtree, so a dialog's keys never reach the screen under it.
// When the view opens the focus goes to its first control (the safe choice
// of a confirmation, so Return at once does nothing that cannot be taken
// back); when it closes, the focus goes back where it was before.
// Scopes stack: the one enabled last holds the focus until it goes.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {

class Selectable;

class FocusScope : public Component {
 public:
  // Takes the focus when the scope opens; none: Return does nothing until
  // the player moves the focus, and with the ring shown the first control
  // in reading order takes it.
  Ref<Selectable> firstFocus;

  std::string TypeName() const override { return "FocusScope"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
