#pragma once
// The back key: Escape closes the open panel; with none open, a game that
// claimed the key takes it (engine::BackKeyClaim: a figure held with the keys
// goes back), and otherwise it pauses the game. Desktop players expect it,
// and a phone's back button maps to it.

#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "hud/panel.h"

namespace numbricks {

class EscapeKey : public engine::Component {
 public:
  // Set in the scene: the panels Escape closes, the first open one wins.
  std::vector<engine::Ref<Panel>> panels;
  // Turned on when no panel is open.
  engine::Ref<engine::ui::Toggle> pauseToggle;

  void OnKeyPressed(engine::Key key);
  // How many of the panels are open: what the back key would close first.
  int OpenPanels() const;

  std::string TypeName() const override { return "EscapeKey"; }

 protected:
  void OnCreate() override;
};

}  // namespace numbricks
