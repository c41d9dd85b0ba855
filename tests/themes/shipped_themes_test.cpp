#include "content/themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/preferences.h"
#include "engine/runtime.h"
#include "themes/theme_preset.h"

namespace numbricks {
namespace {

// Relative luminance of an sRGB colour, as accessibility guidelines define it.
double Luminance(engine::Rgba c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(engine::Rgba a, engine::Rgba b) {
  const double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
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
    ASSERT_GE(t->spriteColors.size(), static_cast<std::size_t>(kNumbers));
    // Past the tables the last entries repeat, so checking one more index covers them.
    for (int k = 0; k <= kNumbers; ++k) {
      const auto ink = t->labelColors[static_cast<std::size_t>(engine::mathf::ClampIndex(k, int(t->labelColors.size())))];
      const auto brick =
          t->spriteColors[static_cast<std::size_t>(engine::mathf::ClampIndex(k, int(t->spriteColors.size())))];
      EXPECT_GE(ContrastRatio(ink, brick), 3.0) << "index " << k;
    }
    EXPECT_GE(ContrastRatio(t->text, t->background), 4.5) << "screen text";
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

TEST_F(ShippedThemesTest, TheColourBlindThemeStepsInLightnessAlone) {
  const ThemePreset* clear = Find("Clear View");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->price.value, 0);  // accessibility is never for sale
  for (std::size_t k = 1; k < clear->spriteColors.size(); ++k) {
    const double step = (Luminance(clear->spriteColors[k]) + 0.05) / (Luminance(clear->spriteColors[k - 1]) + 0.05);
    EXPECT_GE(step, 1.2) << "entry " << k << " is too close to the one before";
  }
}

}  // namespace
}  // namespace numbricks
