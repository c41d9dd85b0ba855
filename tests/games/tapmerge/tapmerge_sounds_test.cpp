// The tap-merge game's own sounds, as its catalogue entry registers them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/content.h"
#include "games/tapmerge/catalogue_entry.h"
#include "engine/audio/audio.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace numbricks {
namespace {

// Sign changes per second: a rough pitch.
float CrossingsPerSecond(const std::vector<float>& s, std::size_t first, std::size_t last, int rate) {
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += (s[i] >= 0) != (s[i - 1] >= 0);
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(last - first);
}

struct Expected {
  const char* name;
  float minPitch;  // crossings per second over the whole clip
  float maxPitch;
  int direction;   // +1: the second half sounds higher, -1: lower, 0: not compared
};

TEST(TapMergeSoundsTest, TheEntryRegistersItsOwnShortCleanSoundsUnderTheGamesPrefix) {
  const Expected expected[] = {
      {"TapMergePop", 900, 4000, +1},
      {"TapMergeDrop", 150, 900, -1},
      // Two blips with a pause between them: the halves hold different shares of silence.
      {"TapMergeRefused", 200, 900, 0},
  };
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs);
  content::RegisterContent(runtime);
  ASSERT_EQ(TapMergeSoundNames().size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_NE(std::ranges::find(TapMergeSoundNames(), e.name), TapMergeSoundNames().end());
    const auto clip = runtime.GetAssets().Load<engine::AudioClip>(e.name);
    ASSERT_NE(clip, nullptr) << "not registered";
    EXPECT_GT(clip->Duration(), 0.05f);
    EXPECT_LT(clip->Duration(), 0.3f) << "a tap's sounds stay short";
    const auto& s = clip->Data();
    float peak = 0, steepest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(steepest, 0.3f) << "no click";
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    const float pitch = CrossingsPerSecond(s, 0, s.size(), clip->sampleRate);
    EXPECT_GE(pitch, e.minPitch);
    EXPECT_LE(pitch, e.maxPitch);
    const std::size_t mid = s.size() / 2;
    const float first = CrossingsPerSecond(s, 0, mid, clip->sampleRate);
    const float second = CrossingsPerSecond(s, mid, s.size(), clip->sampleRate);
    if (e.direction > 0) {
      EXPECT_GT(second, first * 1.1f);
    }
    if (e.direction < 0) {
      EXPECT_LT(second, first * 0.95f);
    }
  }
}

}  // namespace
}  // namespace numbricks
