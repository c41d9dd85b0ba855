#include "content/themes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/sprites.h"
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

// Warm cream, gold and coral through plum to blues and greens, on a light
// sand board.
ThemeRef Classic() {
  auto t = Theme("Classic", {PriceType::Coins, 0});
  t->spriteColors = Colors({0xFFFBB0, 0xF6C453, 0xF4A261, 0xFF7D62, 0xCA334E, 0xA23B72, 0x6A4A91, 0x3D5B80,
                            0x4FAAF6, 0x007C6F, 0x52B788, 0x8AC926, 0xFFCA3A, 0x283618});
  t->labelColors = Inks("DDDDLLLLDLDDDL", 0x3B3024, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0xF4A261, 0xE76F51, 0xA23B72, 0x3D5A80, 0x1982C4, 0x2A9D8F, 0x8AC926});
  SetSurroundings(*t, {0xEFE6D6, 0xD9CBB0, 0x3B3024, 0xF7F1E3});
  return t;
}

// For colour-blind players. The bricks the games deal most climb in lightness
// (each at least 1.2 times lighter than the one before, so their order reads
// from lightness alone) while swapping between blue and amber, the axis that
// red-green deficiencies keep; lightness carries them apart for the rarer
// blue-yellow one. Past them teal and green lead to pale yellow.
ThemeRef ClearView() {
  auto t = Theme("Clear View", {PriceType::Coins, 0});
  t->spriteColors = Colors({0x0B1E4A, 0x4A2E12, 0x1F4FA0, 0x8A6A2A, 0x4A87E5, 0xC29C45, 0x8BBAF3, 0xF3CC00,
                            0x067A94, 0x23AD9D, 0x54DDB0, 0xA9DD86, 0xFFFF71, 0xF3FFE6});
  t->labelColors = Inks("LLLLDDDDLDDDDD", 0x14123A, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x1E2762, 0x2755A4, 0x1F8DB3, 0x5DCB96, 0xEAE55B});
  SetSurroundings(*t, {0xD6D8E4, 0xB4B8CC, 0x14123A, 0xF4F4F0});
  return t;
}

// Saturated neon bricks on a night-blue screen.
ThemeRef Midnight() {
  auto t = Theme("Midnight", {PriceType::Coins, 50});
  t->spriteColors = Colors({0x443D63, 0x2C507F, 0x584FCF, 0x9243AC, 0xC2185B, 0xD42A2D, 0xF3531F, 0xFB8C00,
                            0xFFD839, 0xBEC833, 0x43A047, 0x037F74, 0x00ACC1, 0xE0F7FA});
  t->labelColors = Inks("LLLLLLDDDDDLDD", 0x101522, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x5A4FCF, 0xC2185B, 0xF4511E, 0xFDD835, 0x43A047, 0x00ACC1});
  SetSurroundings(*t, {0x102944, 0x1A2133, 0xE6ECF8, 0x0E1320});
  return t;
}

// Sand, sea glass and shallow water to the deep sea, with a sunset at the top.
ThemeRef Ocean() {
  auto t = Theme("Ocean", {PriceType::Ads, 3});
  t->spriteColors = Colors({0xF6E7C1, 0x98E7C5, 0x00CCFF, 0x2BA89A, 0x4199E3, 0x14707A, 0x2753AF, 0x192D54,
                            0x5E3A87, 0x8C2D5F, 0xB23A48, 0xE3724B, 0xF4BA34, 0xFFECA4});
  t->labelColors = Inks("DDDDDLLLLLLDDD", 0x0B2436, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0x7FD1CF, 0x2AA3B0, 0x1D6A91, 0x2F3A7E, 0x6B2A6F, 0xB23A48});
  SetSurroundings(*t, {0xBAE8EE, 0x9FC9CC, 0x0B2436, 0xEAF6F6});
  return t;
}

std::shared_ptr<SpritesCollection> Pictures(std::string name, engine::ui::SpriteRef (*draw)(int, int)) {
  constexpr int kPictureSize = 64;
  auto set = std::make_shared<SpritesCollection>();
  set->name = std::move(name);
  set->draw = [draw] {
    std::vector<engine::ui::SpriteRef> sprites;
    for (int i = 0; i < art::kNumberPictureCount; ++i) sprites.push_back(draw(i, kPictureSize));
    return sprites;
  };
  return set;
}

// Numbers as pictures on pastel bricks: dice pips first, then polygons and stars.
ThemeRef Pips() {
  auto t = Theme("Pips", {PriceType::Coins, 200});
  t->label.labelType = LabelType::Sprite;
  t->label.linearCollection = Pictures("PipsLinear", &art::NumberPictureSprite);
  t->label.parallelCollection = Pictures("PipsParallel", &art::NumberOutlineSprite);
  t->spriteColors = Colors({0xFFD195, 0xFFFFB4, 0xC0FFC1, 0x9BF6FF, 0x99C6FF, 0xC0B2FF, 0xFFC7FF, 0xFF97BC,
                            0xE89C93, 0xB48592, 0x706B77, 0x454D6B, 0x22223B, 0x9A031E});
  t->labelColors = Inks("DDDDDDDDDDLLLL", 0x2B2118, 0xFFFFFF);
  t->spriteNoLabelColors = Colors({0xFFD6A5, 0xCAFFBF, 0xA0C4FF, 0xFFC6FF, 0xE5989B, 0x6D6875});
  SetSurroundings(*t, {0xF6EFE5, 0xE3D5C8, 0x2B2118, 0xFFF7EE});
  return t;
}

}  // namespace

void RegisterThemes(engine::Assets& assets) {
  auto collection = std::make_shared<ThemesCollection>();
  collection->themes = {Classic(), ClearView(), Midnight(), Ocean(), Pips()};
  assets.Register<ThemesCollection>(kThemesCollection, collection);
}

}  // namespace numbricks::content
