#pragma once
// Themes for the themed-widget tests: a free one, one for coins, one for ads
// and one more free one, each with colours of its own, registered as the
// collection the theme controller loads.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "themes/theme_preset.h"

namespace numbricks::testing {

inline ThemeRef MakeTheme(const std::string& name, Price price, float shade, int spriteColours = 5) {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = name;
  theme->price = price;
  for (int i = 0; i < spriteColours; ++i) {
    theme->spriteColors.push_back({shade, 0.1f * static_cast<float>(i), 0.5f, 0.8f});
    theme->labelColors.push_back({0.1f * static_cast<float>(i), shade, 0.25f, 0.9f});
  }
  theme->emptyColor = {shade, 0.3f, 0.3f, 0.7f};
  theme->fieldColor = {shade, 0.6f, 0.6f, 1};
  theme->text = {shade, 0.9f, 0.1f, 1};
  theme->background = {shade, 0.05f, 0.95f, 1};
  return theme;
}

struct ThemeSet {
  ThemeRef free = MakeTheme("Free", {PriceType::Coins, 0}, 0.1f);
  ThemeRef coins = MakeTheme("Gold", {PriceType::Coins, 100}, 0.2f);
  ThemeRef ads = MakeTheme("Neon", {PriceType::Ads, 3}, 0.3f);
  ThemeRef alsoFree = MakeTheme("Paper", {PriceType::Coins, 0}, 0.4f);

  std::vector<ThemeRef> All() const { return {free, coins, ads, alsoFree}; }
  void Register(engine::Assets& assets) const {
    auto collection = std::make_shared<ThemesCollection>();
    collection->themes = All();
    assets.Register<ThemesCollection>("ThemesCollection", collection);
  }
};

}  // namespace numbricks::testing
