/*
 * Checks the shared sound effects by name: their pitch range, repeatability, registration as
 * loadable clips and late synthesis. One table of names and pitch limits drives the first three
 * tests, while the last follows a single clip from unmade to played.
 */
#include "art/sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "support/clean_effect.h"

namespace numbricks::art {
namespace {

// Every shared effect the games and buttons ask for, with where its pitch should sit.
const testing_support::EffectRange kSounds[] = {
    {"Coin", 3000, 12000},
    {"NoPath", 100, 500},
    {"Button", 2000, 6000},
};

TEST(SoundsTest, EveryEffectIsShortAudibleInRangeAndStartsAndEndsInSilence) {
  for (const auto& expected : kSounds) {
    SCOPED_TRACE(expected.name);
    const auto clip = MakeSound(expected.name);
    // Fatal, because the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, expected.name);
    testing_support::ExpectCleanEffect(*clip, expected);
  }
}

TEST(SoundsTest, EffectsAreTheSameOnEveryRunAndUnknownNamesGiveNone) {
  for (const auto& expected : kSounds) {
    EXPECT_EQ(MakeSound(expected.name)->Data(), MakeSound(expected.name)->Data()) << expected.name;
  }
  EXPECT_EQ(MakeSound("Applause"), nullptr);
  EXPECT_EQ(MakeSound(""), nullptr);
  EXPECT_EQ(MakeSound("Click"), nullptr) << "a game's own sound is the game's";
}

TEST(SoundsTest, RegisterSoundsMakesEveryNamedEffectLoadableAsAClip) {
  engine::Assets assets;
  RegisterSounds(assets);
  // The count catches a name added to SoundNames() but not to the table; the loop catches a table
  // entry that cannot be loaded.
  ASSERT_EQ(SoundNames().size(), std::size(kSounds)) << "the table above lists every effect";
  for (const auto& expected : kSounds) {
    const auto clip = assets.Load<engine::AudioClip>(expected.name);
    ASSERT_NE(clip, nullptr) << expected.name;
    // Asked before Data() is read below, since reading the samples needs them made.
    EXPECT_FALSE(clip->IsMade()) << expected.name << " is synthesised before anything plays it";
    EXPECT_EQ(clip->Data(), MakeSound(expected.name)->Data()) << expected.name;
  }
}

TEST(SoundsTest, AnEffectIsSynthesisedWhenFirstPlayed) {
  const auto clip = MakeSound("Coin");
  ASSERT_FALSE(clip->IsMade());
  engine::AudioSystem audio;
  audio.Play(clip, 1.1f);
  EXPECT_TRUE(clip->IsMade()) << "playing hands the samples to a device thread: they must exist by then";
  // A clip marked as made but holding no sound would fail here.
  EXPECT_GT(clip->Duration(), 0.05f);
}

}  // namespace
}  // namespace numbricks::art
