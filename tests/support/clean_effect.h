#pragma once
// The promise every synthesised effect keeps: short, audible, no click at
// either end or inside, its pitch where the effect's kind puts it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/audio/audio.h"
#include "support/sound_shape.h"

namespace testing_support {

// An effect by name and where its pitch should sit.
struct EffectRange {
  const char* name;
  float minPitch;  // in crossings per second
  float maxPitch;
};

inline void ExpectCleanEffect(const engine::AudioClip& clip, const EffectRange& range) {
  EXPECT_GT(clip.Duration(), 0.02f);
  EXPECT_LT(clip.Duration(), 0.4f);
  const SoundShape shape = MeasureSound(clip);
  EXPECT_GT(shape.peak, 0.2f) << "audible";
  EXPECT_LE(shape.peak, 1.0f);
  // A click is a jump; the brightest partials move well under this per sample.
  EXPECT_LT(shape.steepest, 0.3f);
  const auto& s = clip.Data();
  const std::size_t edge = static_cast<std::size_t>(clip.sampleRate) / 2000;  // 0.5 ms
  for (std::size_t i = 0; i < edge; ++i) {
    EXPECT_LT(std::abs(s[i]), 0.05f) << "sample " << i << " of the start";
    EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.05f) << "sample " << i << " before the end";
  }
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_GE(shape.pitch, range.minPitch);
  EXPECT_LE(shape.pitch, range.maxPitch);
}

}  // namespace testing_support
