/*
 * Mixes clips into device frames. Play turns a clip into a voice with a fixed step through its
 * samples; Mix adds up the voices in a mono scratch buffer, drops the finished ones, then applies
 * the bus volume and copies each value to the channels. SetBusVolume only sets a target, which the
 * next Mix reaches.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Any channel count other than 1 becomes 2, and rate and voice count are at least 1, so later
// divisions by the rate hold.
Mixer::Mixer(int deviceRate, int channels, int maxVoices)
    : deviceRate_(std::max(1, deviceRate)),
      channels_(channels == 1 ? 1 : 2),
      maxVoices_(static_cast<std::size_t>(std::max(1, maxVoices))) {
  voices_.reserve(maxVoices_);
}

void Mixer::Play(std::shared_ptr<const AudioClip> clip, float pitch, float volume) {
  // A voice that never advances would hold its slot for ever.
  if (!clip || clip->Data().empty() || clip->sampleRate <= 0 || !(pitch > 0)) return;
  Voice voice;
  // A clip at 22050 played at pitch 2 on a 44100 device steps 1 sample per frame.
  voice.step = static_cast<double>(pitch) * clip->sampleRate / deviceRate_;
  voice.volume = std::max(0.0f, volume);
  // Points into the clip, which the voice keeps alive; it must be read before the move below
  // empties the pointer.
  voice.samples = &clip->Data();
  voice.clip = std::move(clip);
  if (voices_.size() < maxVoices_) {
    voices_.push_back(std::move(voice));
  } else {
    voices_[VoiceToReplace()] = std::move(voice);
  }
}

void Mixer::SetBusVolume(float volume) { busTarget_ = std::max(0.0f, volume); }

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const auto count = static_cast<std::size_t>(frames);
  scratch_.assign(count, 0.0f);
  for (auto& voice : voices_) {
    const double end = static_cast<double>(voice.samples->size());
    for (std::size_t i = 0; i < count && voice.position < end; ++i) {
      scratch_[i] += Sample(voice) * voice.volume;
      voice.position += voice.step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.samples->size()); });

  const float busStep = (busTarget_ - busApplied_) / static_cast<float>(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Counting from i + 1 makes the last frame land on the target: from 1 to 0 over 4 frames gives
    // 0.75, 0.5, 0.25, 0.
    const float bus = busApplied_ + busStep * static_cast<float>(i + 1);
    const float value = std::clamp(scratch_[i] * bus, -1.0f, 1.0f);
    for (int c = 0; c < channels_; ++c) out[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = value;
  }
  busApplied_ = busTarget_;
}

float Mixer::Sample(const Voice& voice) {
  const auto& samples = *voice.samples;
  const auto index = static_cast<std::size_t>(voice.position);
  const float frac = static_cast<float>(voice.position - std::floor(voice.position));
  const float a = samples[index];
  const float b = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
  return a + (b - a) * frac;
}

std::size_t Mixer::VoiceToReplace() const {
  std::size_t best = 0;
  // Below every real progress, so a voice still at position 0 can be chosen.
  double bestProgress = -1;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    // Measured as a share of the clip, not in samples left; Play refuses empty clips, so the size
    // is never 0.
    const double progress = voices_[i].position / static_cast<double>(voices_[i].samples->size());
    if (progress > bestProgress) {
      bestProgress = progress;
      best = i;
    }
  }
  return best;
}

}  // namespace engine
