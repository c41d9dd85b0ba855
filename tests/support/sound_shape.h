#pragma once
// What the sound tests look at in a synthesised effect: how loud it gets,
// its steepest step (a jump is a click), and a rough pitch over the whole
// clip and over each half, so a rise or a fall can be told.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/audio.h"

namespace testing_support {

// Sign changes per second between two samples: a rough pitch, enough to
// tell a buzz from a ping.
inline float CrossingsPerSecond(const std::vector<float>& samples, std::size_t first, std::size_t last, int rate) {
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += (samples[i] >= 0) != (samples[i - 1] >= 0);
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(last - first);
}

struct SoundShape {
  float peak = 0;
  float steepest = 0;
  float pitch = 0;  // crossings per second over the whole clip
  float firstHalfPitch = 0;
  float secondHalfPitch = 0;
};

inline SoundShape MeasureSound(const engine::AudioClip& clip) {
  const auto& s = clip.Data();
  SoundShape shape;
  for (std::size_t i = 0; i < s.size(); ++i) {
    shape.peak = std::max(shape.peak, std::abs(s[i]));
    if (i > 0) shape.steepest = std::max(shape.steepest, std::abs(s[i] - s[i - 1]));
  }
  const std::size_t mid = s.size() / 2;
  shape.pitch = CrossingsPerSecond(s, 0, s.size(), clip.sampleRate);
  shape.firstHalfPitch = CrossingsPerSecond(s, 0, mid, clip.sampleRate);
  shape.secondHalfPitch = CrossingsPerSecond(s, mid, s.size(), clip.sampleRate);
  return shape;
}

}  // namespace testing_support
