#include "content/themes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sprites.h"
#include "themes/theme_preset.h"

namespace numbricks::content {
namespace {

using engine::Rgba;

std::vector<Rgba> Colors(std::initializer_list<std::uint32_t> hex) {
  std::vector<Rgba> colors;
  for (std::uint32_t h : hex) colors.push_back(Rgba::Hex(h));
  return colors;
}

// One number colour per brick colour: 'D' the theme's dark ink, 'L' its light one.
std::vector<Rgba> Inks(std::string_view pattern, std::uint32_t dark, std::uint32_t light) {
  std::vector<Rgba> colors;
  for (char c : pattern) colors.push_back(Rgba::Hex(c == 'D' ? dark : light));
  return colors;
}

struct Surroundings {
  std::uint32_t empty, field, text, background;
};

void SetSurroundings(ThemePreset& theme, Surroundings s) {
  theme.emptyColor = Rgba::Hex(s.empty);
  theme.fieldColor = Rgba::Hex(s.field);
  theme.text = Rgba::Hex(s.text);
  theme.background = Rgba::Hex(s.background);
}

std::shared_ptr<ThemePreset> Theme(std::string name, Price price) {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = std::move(name);
  theme->price = price;
  return theme;
}

// Warm sand through coral and plum to blues and greens, on a light board.
ThemeRef Classic() {
  auto t = Theme("Classic", {PriceType::Coins, 0});
  t->spriteColors = Colors({0xF2E8CF, 0xE9D8A6, 0xF4A261, 0xE76F51, 0xD1495B, 0xA23B72, 0x6A4C93, 0x3D5A80,
                            0x1982C4, 0x2A9D8F, 0x52B788, 0x8AC926, 0xFFCA3A, 0x283618});
  t->labelColors = Inks("DDDDLLLLLDDDDL", 0x3B3024, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0xF4A261, 0xE76F51, 0xA23B72, 0x3D5A80, 0x1982C4, 0x2A9D8F, 0x8AC926});
  SetSurroundings(*t, {0xE8DCC4, 0xD9CBB0, 0x3B3024, 0xF7F1E3});
  return t;
}

// For colour-blind players: one lightness ramp from deep navy through blue and
// teal to pale yellow. Each step is at least 1.2 times lighter (relative
// luminance) than the one before, so the order reads from lightness alone, and
// the hues stay on the blue-yellow axis that red-green deficiencies keep.
ThemeRef ClearView() {
  auto t = Theme("Clear View", {PriceType::Coins, 0});
  t->spriteColors = Colors({0x1A1446, 0x1E2762, 0x213779, 0x24458E, 0x2755A4, 0x2566AB, 0x2279AF, 0x1F8DB3,
                            0x1CA1B7, 0x30B5AD, 0x5DCB96, 0xA1DA78, 0xEAE55B, 0xFFF8DB});
  t->labelColors = Inks("LLLLLLLDDDDDDD", 0x14123A, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x1E2762, 0x2755A4, 0x1F8DB3, 0x5DCB96, 0xEAE55B});
  SetSurroundings(*t, {0xD6D8E4, 0xB4B8CC, 0x14123A, 0xF4F4F0});
  return t;
}

// Saturated neon bricks on a night-blue screen.
ThemeRef Midnight() {
  auto t = Theme("Midnight", {PriceType::Coins, 200});
  t->spriteColors = Colors({0x2E3A59, 0x3F4C7A, 0x5A4FCF, 0x8E44AD, 0xC2185B, 0xE53935, 0xF4511E, 0xFB8C00,
                            0xFDD835, 0xC0CA33, 0x43A047, 0x00897B, 0x00ACC1, 0xE0F7FA});
  t->labelColors = Inks("LLLLLDDDDDDLDD", 0x101522, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x5A4FCF, 0xC2185B, 0xF4511E, 0xFDD835, 0x43A047, 0x00ACC1});
  SetSurroundings(*t, {0x262F47, 0x1A2133, 0xE6ECF8, 0x0E1320});
  return t;
}

// Shallow water to the deep sea, with a sunset at the top.
ThemeRef Ocean() {
  auto t = Theme("Ocean", {PriceType::Ads, 3});
  t->spriteColors = Colors({0xD8F3F0, 0xB2E4E0, 0x7FD1CF, 0x48BFC0, 0x2AA3B0, 0x1E86A0, 0x1D6A91, 0x22508A,
                            0x2F3A7E, 0x4B2F78, 0x6B2A6F, 0x8C2D5F, 0xB23A48, 0xF2C14E});
  t->labelColors = Inks("DDDDDLLLLLLLLD", 0x0B2436, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x7FD1CF, 0x2AA3B0, 0x1D6A91, 0x2F3A7E, 0x6B2A6F, 0xB23A48});
  SetSurroundings(*t, {0xC4E3E3, 0x9FC9CC, 0x0B2436, 0xEAF6F6});
  return t;
}

std::shared_ptr<SpritesCollection> Pictures(std::string name, engine::ui::SpriteRef (*draw)(int, int)) {
  constexpr int kPictureSize = 64;
  auto set = std::make_shared<SpritesCollection>();
  set->name = std::move(name);
  set->draw = [draw] {
    std::vector<engine::ui::SpriteRef> sprites;
    for (int i = 0; i < kNumberPictureCount; ++i) sprites.push_back(draw(i, kPictureSize));
    return sprites;
  };
  return set;
}

// Numbers as pictures on pastel bricks: dice pips first, then polygons and stars.
ThemeRef Pips() {
  auto t = Theme("Pips", {PriceType::Coins, 300});
  t->label.labelType = LabelType::Sprite;
  t->label.linearCollection = Pictures("PipsLinear", &NumberPictureSprite);
  t->label.parallelCollection = Pictures("PipsParallel", &NumberOutlineSprite);
  t->spriteColors = Colors({0xFFD6A5, 0xFDFFB6, 0xCAFFBF, 0x9BF6FF, 0xA0C4FF, 0xBDB2FF, 0xFFC6FF, 0xFF8FAB,
                            0xE5989B, 0xB5838D, 0x6D6875, 0x4A4E69, 0x22223B, 0x9A031E});
  t->labelColors = Inks("DDDDDDDDDDLLLL", 0x2B2118, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0xFFD6A5, 0xCAFFBF, 0xA0C4FF, 0xFFC6FF, 0xE5989B, 0x6D6875});
  SetSurroundings(*t, {0xF0E6DA, 0xE3D5C8, 0x2B2118, 0xFFF7EE});
  return t;
}

}  // namespace

void RegisterThemes(engine::Assets& assets) {
  auto collection = std::make_shared<ThemesCollection>();
  collection->themes = {Classic(), ClearView(), Midnight(), Ocean(), Pips()};
  assets.Register<ThemesCollection>(kThemesCollection, collection);
}

}  // namespace numbricks::content
