#pragma once
// A view opened and closed by a toggle: on shows the content, off hides it.
// Any number of buttons close it by turning the toggle off, so the toggle is
// the one place that knows whether the panel is open. While it is open the
// keyboard focus keeps to its content (engine::ui::FocusScope).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"

namespace numbricks {

class Panel : public engine::Component {
 public:
  // Set in the scene. The scene starts the toggle and the content in
  // agreement; the panel does not align them.
  engine::Ref<engine::ui::Toggle> showToggle;
  std::vector<engine::Ref<engine::ui::Button>> hideButtons;
  engine::Ref<engine::GameObject> content;
  // Takes the keyboard focus when the panel opens, so Return at once presses
  // it: the safe choice of a confirmation (cancel, keep playing), the way
  // back of a view. None: the first control in reading order once the
  // player uses the keys.
  engine::Ref<engine::ui::Button> defaultButton;

  virtual void Show();
  virtual void Hide();
  // The toggle's change handler.
  void OnOptionsToggleClick(bool value);

  bool IsOpen() const { return showToggle && showToggle->IsOn(); }
  // Closes the panel the way its hide buttons do.
  void Close();

  std::string TypeName() const override { return "Panel"; }

 protected:
  void OnCreate() override { SetUp(); }
  // Wires the toggle and the hide buttons; derived panels extend it.
  virtual void SetUp();
  // The control the focus starts on when the panel opens (defaultButton
  // unless a panel knows better).
  virtual engine::ui::Selectable* DefaultFocus() const { return defaultButton.Get(); }
};

}  // namespace numbricks
