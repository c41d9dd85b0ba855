#include "art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace numbricks::art {
namespace {

// Sign changes per second: a rough pitch, enough to tell a buzz from a ping.
float CrossingsPerSecond(const std::vector<float>& samples, std::size_t first, std::size_t last, int rate) {
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += (samples[i] >= 0) != (samples[i - 1] >= 0);
  return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(last - first);
}

struct Expected {
  const char* name;
  float minPitch;  // in crossings per second
  float maxPitch;
};

// Every effect the games and buttons ask for, with where its pitch should sit.
const Expected kSounds[] = {
    {"Click", 1200, 4000},  {"Landing", 80, 600},  {"Merging", 1200, 4000},
    {"Coin", 3000, 12000},  {"NoPath", 100, 500},  {"Button", 2000, 6000},
};

TEST(SoundsTest, EveryEffectIsShortAudibleInRangeAndStartsAndEndsInSilence) {
  for (const auto& expected : kSounds) {
    SCOPED_TRACE(expected.name);
    const auto clip = MakeSound(expected.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, expected.name);
    EXPECT_GT(clip->Duration(), 0.02f);
    EXPECT_LT(clip->Duration(), 0.4f);

    const auto& s = clip->Data();
    float peak = 0;
    float steepest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.2f) << "audible";
    EXPECT_LE(peak, 1.0f);
    // A click is a jump; the brightest partials move well under this per sample.
    EXPECT_LT(steepest, 0.3f);
    const std::size_t edge = static_cast<std::size_t>(clip->sampleRate) / 2000;  // 0.5 ms
    for (std::size_t i = 0; i < edge; ++i) {
      EXPECT_LT(std::abs(s[i]), 0.05f) << "sample " << i << " of the start";
      EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.05f) << "sample " << i << " before the end";
    }
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);

    const float pitch = CrossingsPerSecond(s, 0, s.size(), clip->sampleRate);
    EXPECT_GE(pitch, expected.minPitch);
    EXPECT_LE(pitch, expected.maxPitch);
  }
}

TEST(SoundsTest, TheChimeRisesAndTheThudFalls) {
  const auto rising = MakeSound("Merging");
  const auto falling = MakeSound("Landing");
  ASSERT_TRUE(rising && falling);
  const auto halves = [](const engine::AudioClip& c) {
    const auto mid = c.Data().size() / 2;
    return std::pair{CrossingsPerSecond(c.Data(), 0, mid, c.sampleRate),
                     CrossingsPerSecond(c.Data(), mid, c.Data().size(), c.sampleRate)};
  };
  const auto [chimeFirst, chimeSecond] = halves(*rising);
  EXPECT_GT(chimeSecond, chimeFirst * 1.1f);
  const auto [thudFirst, thudSecond] = halves(*falling);
  EXPECT_LT(thudSecond, thudFirst * 0.9f);
}

TEST(SoundsTest, EffectsAreTheSameOnEveryRunAndUnknownNamesGiveNone) {
  for (const auto& expected : kSounds) {
    EXPECT_EQ(MakeSound(expected.name)->Data(), MakeSound(expected.name)->Data()) << expected.name;
  }
  EXPECT_EQ(MakeSound("Applause"), nullptr);
  EXPECT_EQ(MakeSound(""), nullptr);
}

TEST(SoundsTest, RegisterSoundsMakesEveryNamedEffectLoadableAsAClip) {
  engine::Assets assets;
  RegisterSounds(assets);
  ASSERT_EQ(SoundNames().size(), std::size(kSounds)) << "the table above lists every effect";
  for (const auto& expected : kSounds) {
    const auto clip = assets.Load<engine::AudioClip>(expected.name);
    ASSERT_NE(clip, nullptr) << expected.name;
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
  EXPECT_GT(clip->Duration(), 0.05f);
}

}  // namespace
}  // namespace numbricks::art
