#pragma once
// The shell's keyboard shortcuts: a key that opens a view turns its toggle
// on, a key for a control clicks it. While a view is open over the board the
// others rest and its own key closes it again (P resumes what P paused);
// Escape, Tab, Return and Space serve the open view then (see EscapeKey and
// engine::ui::KeyboardFocus). The list is what --help and the help screen show.

#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "hud/panel.h"

namespace numbricks {

class ShortcutKeys : public engine::Component {
 public:
  struct Shortcut {
    engine::Key key = engine::Key::Unknown;
    engine::Ref<engine::ui::Toggle> opens;  // or
    engine::Ref<engine::ui::Button> clicks;
  };

  // Set in the scene.
  std::vector<Shortcut> shortcuts;
  // While one of these is open, the shortcuts rest but its own.
  std::vector<engine::Ref<Panel>> panels;

  void OnKeyPressed(engine::Key key);

  std::string TypeName() const override { return "ShortcutKeys"; }

 protected:
  void OnCreate() override;

 private:
  Panel* OpenPanel() const;
};

}  // namespace numbricks
