#include "hud/escape_key.h"

#include "engine/core/runtime.h"

namespace numbricks {

void EscapeKey::OnCreate() {
  runtime().GetInput().KeyPressed.Subscribe(*this, [this](engine::Key key) { OnKeyPressed(key); });
}

void EscapeKey::OnKeyPressed(engine::Key key) {
  if (key != engine::Key::Escape || !IsActiveAndEnabled()) return;
  for (const auto& ref : panels) {
    if (auto* panel = ref.Get(); panel && panel->IsOpen()) {
      panel->Close();
      return;
    }
  }
  if (runtime().GetInput().PressBackKey()) return;
  if (auto* toggle = pauseToggle.Get(); toggle && toggle->IsActiveAndEnabled()) toggle->SetIsOn(true);
}

}  // namespace numbricks
