#include "hud/shortcut_keys.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace numbricks {

void ShortcutKeys::OnCreate() {
  engine::Input::Current(runtime()).KeyPressed.Subscribe(*this, [this](engine::Key key) { OnKeyPressed(key); });
}

Panel* ShortcutKeys::OpenPanel() const {
  for (const auto& ref : panels)
    if (Panel* panel = ref.Get(); panel && panel->IsOpen()) return panel;
  return nullptr;
}

void ShortcutKeys::OnKeyPressed(engine::Key key) {
  if (!IsActiveAndEnabled()) return;
  if (Panel* open = OpenPanel()) {
    for (const Shortcut& shortcut : shortcuts)
      if (shortcut.key == key && shortcut.opens && shortcut.opens == open->showToggle) {
        open->Close();
        return;
      }
    return;
  }
  for (const Shortcut& shortcut : shortcuts) {
    if (shortcut.key != key) continue;
    // A control the screen hides (the carousel's arrows behind a view, the
    // restart button at game over) is not there to be used.
    if (auto* toggle = shortcut.opens.Get(); toggle && toggle->IsActiveAndEnabled() && toggle->interactable)
      toggle->SetIsOn(true);
    if (auto* button = shortcut.clicks.Get(); button && button->IsActiveAndEnabled()) button->Click();
    return;
  }
}

}  // namespace numbricks
