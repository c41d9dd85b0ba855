/*
 * Offers an Escape press to one taker in turn: the first open panel in list order, then a claim on
 * the back key, then the pause toggle.
 */
#include "hud/escape_key.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace numbricks {

void EscapeKey::OnCreate() {
  engine::Input::Current(runtime()).KeyPressed.Subscribe(*this, [this](engine::Key key) { OnKeyPressed(key); });
}

void EscapeKey::OnKeyPressed(engine::Key key) {
  if (key != engine::Key::Escape || !IsActiveAndEnabled()) return;
  for (const auto& ref : panels) {
    if (auto* panel = ref.Get(); panel && panel->IsOpen()) {
      panel->Close();
      // One press closes one panel; with two open, the second needs another press.
      return;
    }
  }
  if (engine::Input::Current(runtime()).PressBackKey()) return;
  if (auto* toggle = pauseToggle.Get(); toggle && toggle->IsActiveAndEnabled()) toggle->SetIsOn(true);
}

int EscapeKey::OpenPanels() const {
  int open = 0;
  for (const auto& ref : panels)
    if (const auto* panel = ref.Get(); panel && panel->IsOpen()) ++open;
  return open;
}

}  // namespace numbricks
