// The lines game's own sounds: clean effects, the chime rising and the thud
// falling, registered by both of the game's catalogue entries.

#include "games/lines/lines_sounds.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "support/clean_effect.h"
#include "support/sound_shape.h"

namespace numbricks {
namespace {

// Read by the first and last tests. An effect added to the game needs a row here, or the count
// check ends the first test before any sound is examined.
const testing_support::EffectRange kSounds[] = {
    {"Click", 1200, 4000},
    {"Landing", 80, 600},
    {"Merging", 1200, 4000},
};

TEST(LinesSoundsTest, EveryEffectIsShortAudibleInRangeAndStartsAndEndsInSilence) {
  // Only the counts are compared here; a renamed effect passes this line and shows up in the loop
  // as a null clip.
  ASSERT_EQ(LinesSoundNames().size(), std::size(kSounds)) << "the table above lists every effect";
  for (const auto& expected : kSounds) {
    SCOPED_TRACE(expected.name);
    const auto clip = MakeLinesSound(expected.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, expected.name);
    testing_support::ExpectCleanEffect(*clip, expected);
    // A second, separate synthesis must match the first, so unseeded noise or state carried over
    // between calls would fail here.
    EXPECT_EQ(clip->Data(), MakeLinesSound(expected.name)->Data()) << "the same on every run";
  }
  EXPECT_EQ(MakeLinesSound("Coin"), nullptr) << "the shared sounds stay shared";
}

TEST(LinesSoundsTest, TheChimeRisesAndTheThudFalls) {
  const auto rising = MakeLinesSound("Merging");
  const auto falling = MakeLinesSound("Landing");
  ASSERT_TRUE(rising && falling);
  const auto chime = testing_support::MeasureSound(*rising);
  // The halves are compared as a ratio: with a first half at 1000, the second must exceed 1100, so
  // a level tone fails.
  EXPECT_GT(chime.secondHalfPitch, chime.firstHalfPitch * 1.1f);
  const auto thud = testing_support::MeasureSound(*falling);
  EXPECT_LT(thud.secondHalfPitch, thud.firstHalfPitch * 0.9f);
}

TEST(LinesSoundsTest, TheContentRegistersThemUnsynthesisedUnderTheNamesTheTemplatePlays) {
  engine::MemoryPreferences prefs;
  engine::Runtime runtime(prefs);
  content::RegisterContent(runtime);
  for (const auto& expected : kSounds) {
    const auto clip = runtime.GetAssets().Load<engine::AudioClip>(expected.name);
    ASSERT_NE(clip, nullptr) << expected.name;
    // Has to come before the Data() call below, which asks for the samples and so may cause them
    // to be made.
    EXPECT_FALSE(clip->IsMade()) << expected.name << " is synthesised before anything plays it";
    EXPECT_EQ(clip->Data(), MakeLinesSound(expected.name)->Data()) << expected.name;
  }
}

}  // namespace
}  // namespace numbricks
