/*
 * Flips the stored sound setting and brings the mixer and the icon into line with it, keeping no
 * copy of its own.
 */
#include "hud/sfx_button.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {

// A stored 5 reads as off, so the next flip writes 1.
bool SfxButton::IsOn(engine::Runtime& runtime) { return UserProgress::Current(runtime).GetSetting(kKey, 1) == 1; }

void SfxButton::SetIsOn(engine::Runtime& runtime, bool on) { UserProgress::Current(runtime).SetSetting(kKey, on ? 1 : 0); }

void SfxButton::ChangeState() {
  SetIsOn(runtime(), !IsOn(runtime()));
  UpdateState();
}

void SfxButton::UpdateState() {
  const State& state = IsOn(runtime()) ? sfxOn : sfxOff;
  engine::AudioSystem::Current(runtime()).TransitionTo(state.snapshot, 0);
  if (auto* image = icon.Get()) image->sprite = state.sprite;
}

}  // namespace numbricks
