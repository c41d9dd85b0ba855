#include "content/themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/preferences.h"
#include "support/color_science.h"
#include "themes/color_table.h"
#include "engine/core/runtime.h"
#include "themes/theme_preset.h"

namespace numbricks {
namespace {

using testing::Ciede2000;
using testing::ContrastRatio;
using testing::Deficiency;
using testing::RelativeLuminance;

// The colour indices the games deal and build most: lines 1 to 64 (log2 of
// the number: 0..6), tap-merge 1 to 8 (number - 1: 0..7), falling bricks 2 to
// 64 (log2 of the number - 1: 0..5).
constexpr int kDealtMost = 8;
// At a glance for normal sight; under a simulated deficiency in the theme
// made for it.
constexpr double kApart = 12;
constexpr double kApartDeficient = 8;
constexpr double kReadable = 4.5;

engine::Rgba BrickColor(const ThemePreset& t, int index) {
  return t.spriteColors[static_cast<std::size_t>(TableEntry(index, static_cast<int>(t.spriteColors.size())))];
}
engine::Rgba InkColor(const ThemePreset& t, int index) {
  return t.labelColors[static_cast<std::size_t>(TableEntry(index, static_cast<int>(t.labelColors.size())))];
}

// The closest pair among the bricks dealt most, the empty cell, the board
// (which games without empty cells show between bricks) and the screen's
// background (where the next bricks are shown), as seen through see
// (identity, or a simulated deficiency).
struct ClosestPair {
  double difference = 1e9;
  std::string between;
};
template <class See>
ClosestPair Closest(const ThemePreset& t, See see) {
  ClosestPair closest;
  auto consider = [&](engine::Rgba a, engine::Rgba b, std::string what) {
    const double d = Ciede2000(see(a), see(b));
    if (d < closest.difference) closest = {d, std::move(what)};
  };
  for (int i = 0; i < kDealtMost; ++i) {
    consider(BrickColor(t, i), t.emptyColor, "brick " + std::to_string(i) + " and the empty cell");
    consider(BrickColor(t, i), t.fieldColor, "brick " + std::to_string(i) + " and the board");
    consider(BrickColor(t, i), t.background, "brick " + std::to_string(i) + " and the screen behind it");
    for (int j = i + 1; j < kDealtMost; ++j)
      consider(BrickColor(t, i), BrickColor(t, j), "bricks " + std::to_string(i) + " and " + std::to_string(j));
  }
  return closest;
}

class ShippedThemesTest : public ::testing::Test {
 protected:
  ShippedThemesTest() {
    runtime.GetLog().SetEcho(false);
    content::RegisterThemes(runtime.GetAssets());
    collection = runtime.GetAssets().Load<ThemesCollection>("ThemesCollection");
  }

  const ThemePreset* Find(const std::string& name) const {
    for (const auto& t : collection->themes)
      if (t->name == name) return t.get();
    return nullptr;
  }

  static constexpr int kNumbers = 14;  // 2^0 .. 2^13

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  std::shared_ptr<const ThemesCollection> collection;
};

TEST_F(ShippedThemesTest, TheCollectionOffersFreePaidAndAdThemesWithUniqueNames) {
  ASSERT_NE(collection, nullptr);
  ASSERT_GE(collection->themes.size(), 4u);
  EXPECT_EQ(collection->themes.front()->price.value, 0);
  std::set<std::string> names;
  bool coins = false, ads = false;
  for (const auto& t : collection->themes) {
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->name.empty());
    EXPECT_TRUE(names.insert(t->name).second) << "duplicate " << t->name;
    EXPECT_GE(t->price.value, 0);
    coins |= t->price.type == PriceType::Coins && t->price.value > 0;
    ads |= t->price.type == PriceType::Ads && t->price.value > 0;
  }
  EXPECT_TRUE(coins);
  EXPECT_TRUE(ads);
}

TEST_F(ShippedThemesTest, EveryNumberIsReadableOnItsBrick) {
  for (const auto& t : collection->themes) {
    SCOPED_TRACE(t->name);
    ASSERT_GE(t->labelColors.size(), static_cast<std::size_t>(kNumbers));
    ASSERT_EQ(t->labelColors.size(), t->spriteColors.size()) << "past the end a number and its brick must end together";
    // Well past the tables, where every index takes the last entry.
    double least = 21;
    for (int k = 0; k < 4 * kNumbers; ++k) {
      const double contrast = ContrastRatio(InkColor(*t, k), BrickColor(*t, k));
      least = std::min(least, contrast);
      EXPECT_GE(contrast, kReadable) << "index " << k;
    }
    RecordProperty(t->name + " least contrast", std::to_string(least));
    EXPECT_GE(ContrastRatio(t->text, t->background), 4.5) << "screen text";
  }
}

TEST_F(ShippedThemesTest, TheNumbersDealtMostStandApartFromEachOtherAndFromWhatIsBehindThem) {
  for (const auto& t : collection->themes) {
    const ClosestPair closest = Closest(*t, [](engine::Rgba c) { return c; });
    EXPECT_GE(closest.difference, kApart) << t->name << ": " << closest.between;
    RecordProperty(t->name + " least difference", std::to_string(closest.difference));
  }
}

// Simulated with the model of Machado, Oliveira and Fernandes (2009) at
// severity 1.0 (support/color_science.h).
TEST_F(ShippedThemesTest, TheColourBlindThemeKeepsThemApartUnderEverySimulatedDichromacy) {
  const ThemePreset* clear = Find("Clear View");
  ASSERT_NE(clear, nullptr);
  for (Deficiency d : testing::kDeficiencies) {
    const ClosestPair closest = Closest(*clear, [d](engine::Rgba c) { return testing::Simulate(c, d); });
    EXPECT_GE(closest.difference, kApartDeficient) << testing::NameOf(d) << ": " << closest.between;
    RecordProperty(std::string("Clear View least difference, ") + testing::NameOf(d),
                   std::to_string(closest.difference));
  }
}

// Inside the tables a number never shares its colour with any of the six
// numbers before it; past them every number keeps the colour of the last,
// never that of a smaller one.
TEST_F(ShippedThemesTest, HighNumbersKeepChangingColourUpToTheLastAndThenKeepIt) {
  for (const auto& t : collection->themes) {
    SCOPED_TRACE(t->name);
    const int count = static_cast<int>(t->spriteColors.size());
    for (int k = 1; k < count; ++k)
      for (int back = 1; back <= 6 && back <= k; ++back)
        EXPECT_GE(Ciede2000(BrickColor(*t, k), BrickColor(*t, k - back)), kApart) << "index " << k << " and " << k - back;
    for (int k = count; k < 4 * count; ++k)
      EXPECT_EQ(BrickColor(*t, k), t->spriteColors.back()) << "index " << k;
  }
}

TEST_F(ShippedThemesTest, ThePictureThemeHasAPictureForEveryNumberInBothSets) {
  const ThemePreset* pictures = nullptr;
  for (const auto& t : collection->themes)
    if (t->label.labelType == LabelType::Sprite) pictures = t.get();
  ASSERT_NE(pictures, nullptr);
  for (const auto& set : {pictures->label.linearCollection, pictures->label.parallelCollection}) {
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->Sprites().size(), static_cast<std::size_t>(kNumbers));
    std::set<const engine::ui::Sprite*> distinct;
    for (const auto& s : set->Sprites()) {
      ASSERT_NE(s, nullptr);
      distinct.insert(s.get());
    }
    EXPECT_EQ(distinct.size(), set->Sprites().size()) << set->name << ": two numbers share a picture";
  }
  EXPECT_NE(pictures->label.linearCollection->Sprites()[0], pictures->label.parallelCollection->Sprites()[0]);
}

TEST_F(ShippedThemesTest, TheColourBlindThemeStepsInLightnessAcrossTheNumbersDealtMost) {
  const ThemePreset* clear = Find("Clear View");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->price.value, 0);  // accessibility is never for sale
  for (int k = 1; k < kDealtMost; ++k) {
    const double step = (RelativeLuminance(BrickColor(*clear, k)) + 0.05) / (RelativeLuminance(BrickColor(*clear, k - 1)) + 0.05);
    EXPECT_GE(step, 1.2) << "entry " << k << " is too close to the one before";
  }
}

}  // namespace
}  // namespace numbricks
