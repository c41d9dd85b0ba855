/*
 * Turns a loss of window focus into switching the pause toggle on, after checks that let it
 * through only for a shown, running game whose preset asks for it.
 */
#include "shell/focus_pause.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace numbricks {

void FocusPause::OnCreate() {
  engine::Input::Current(runtime()).FocusLost.Subscribe(*this, [this] { OnFocusLost(); });
}

void FocusPause::OnFocusLost() {
  const GameSelector* carousel = selector.Get();
  engine::ui::Toggle* toggle = pauseToggle.Get();
  if (!carousel || !toggle || !IsActiveAndEnabled() || !toggle->IsActiveAndEnabled() || toggle->IsOn()) return;
  const GamePreset* shown = carousel->CurrentPreset();
  if (!shown || !shown->pausesWhenUnfocused) return;
  // A view over the board holds the game still already; closing it resumes.
  if (runtime().GetTime().TimeScale() <= 0) return;
  // Game over leaves the time scale at 1, so the check above does not catch it.
  if (const engine::GameObject* over = carousel->gameOver.Get(); over && over->ActiveSelf()) return;
  toggle->SetIsOn(true);
}

}  // namespace numbricks
