#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

namespace {

constexpr float kEndTolerance = 1e-4f;

// The runtime's system, kept class-wide; its frame hook follows a replacement.
class RuntimeAudio {
 public:
  explicit RuntimeAudio(Runtime& runtime) {
    runtime.AddFrameHook(FramePhase::TimeAdvanced,
                         [this, &runtime] { system_->Advance(runtime.GetTime().UnscaledDeltaTime()); });
  }

  AudioSystem& System() { return *system_; }
  void Use(std::unique_ptr<AudioSystem> system) {
    if (system) system_ = std::move(system);
  }

 private:
  std::unique_ptr<AudioSystem> system_ = std::make_unique<AudioSystem>();
};

}  // namespace

AudioSystem& AudioSystem::Current(Runtime& runtime) { return runtime.ClassWide<RuntimeAudio>().System(); }

void AudioSystem::Use(Runtime& runtime, std::unique_ptr<AudioSystem> system) {
  runtime.ClassWide<RuntimeAudio>().Use(std::move(system));
}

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
