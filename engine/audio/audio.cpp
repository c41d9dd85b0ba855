#include "engine/audio/audio.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kEndTolerance = 1e-4f;
}  // namespace

float AudioClip::Duration() const {
  if (sampleRate <= 0) return 0;
  return static_cast<float>(Data().size()) / static_cast<float>(sampleRate);
}

void AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float pitch, float /*volume*/) {
  if (!clip) return;
  clip->Data();  // made here, on the main thread, before a device may mix it
  auto& plays = plays_[clip->name];
  ++plays.count;
  plays.lastPitch = pitch;
  ++totalPlays_;
}

int AudioSystem::PlayCount(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second.count;
}

float AudioSystem::LastPitch(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0.0f : it->second.lastPitch;
}

void AudioSystem::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  snapshot_ = snapshot.name;
  // A new switch starts from where the bus is now, so it never jumps.
  fromVolume_ = busVolume_;
  toVolume_ = std::max(0.0f, snapshot.sfxVolume);
  transitionElapsed_ = 0;
  transitionSeconds_ = std::max(0.0f, seconds);
  if (transitionSeconds_ == 0) SetBusVolume(toVolume_);
}

void AudioSystem::Advance(float unscaledSeconds) {
  AdvanceTransition(unscaledSeconds);
  OnFrame();
}

void AudioSystem::AdvanceTransition(float unscaledSeconds) {
  if (unscaledSeconds <= 0 || transitionElapsed_ >= transitionSeconds_) return;
  transitionElapsed_ += unscaledSeconds;
  // Frame times rarely add up exactly; a hair short of the end counts as the end,
  // or a one-second fade at 60 frames a second would finish a frame late.
  if (transitionSeconds_ - transitionElapsed_ <= kEndTolerance) transitionElapsed_ = transitionSeconds_;
  const float t = transitionElapsed_ / transitionSeconds_;
  SetBusVolume(t >= 1 ? toVolume_ : fromVolume_ + (toVolume_ - fromVolume_) * t);
}

void AudioSystem::SetBusVolume(float volume) {
  if (volume == busVolume_) return;
  busVolume_ = volume;
  OnBusVolumeChanged(volume);
}

}  // namespace engine
