// The tap-merge game's own sounds, as its catalogue entry registers them.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "games/tapmerge/catalogue_entry.h"
#include "engine/audio/audio.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "support/sound_shape.h"

namespace numbricks {
namespace {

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
    const auto shape = testing_support::MeasureSound(*clip);
    EXPECT_GT(shape.peak, 0.2f);
    EXPECT_LE(shape.peak, 1.0f);
    EXPECT_LT(shape.steepest, 0.3f) << "no click";
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_GE(shape.pitch, e.minPitch);
    EXPECT_LE(shape.pitch, e.maxPitch);
    if (e.direction > 0) {
      EXPECT_GT(shape.secondHalfPitch, shape.firstHalfPitch * 1.1f);
    }
    if (e.direction < 0) {
      EXPECT_LT(shape.secondHalfPitch, shape.firstHalfPitch * 0.95f);
    }
  }
}

}  // namespace
}  // namespace numbricks
