/*
 * Plays the source's clip on request or on enabling, leaving the drawn pitch in source until the
 * next play.
 */
#include "games/common/play_sfx.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"

namespace numbricks {

void PlaySfx::Play() {
  engine::Runtime& rt = runtime();
  source.pitch = rt.GetRandom().Range(minPitch, maxPitch);
  engine::AudioSystem::Current(rt).Play(source.clip, source.pitch, source.volume);
}

void PlaySfx::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace numbricks
