/*
 * Colours the graphic on its object from the current theme. OnEnable applies the theme early,
 * Start applies it again and subscribes to ThemeChanged, and each path ends in UpdateColor, which
 * asks Pick for the colour.
 */
#include "themes/set_theme_color.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "themes/color_table.h"
#include "themes/theme_controller.h"

namespace numbricks {

namespace {

std::optional<engine::Rgba> Entry(const std::vector<engine::Rgba>& table, int index) {
  // TableEntry returns 0 even for a count of 0, so an empty table must be caught before indexing.
  // With 5 entries, index 7 takes entry 4 and index -1 takes entry 0.
  if (table.empty()) return std::nullopt;
  return table[static_cast<std::size_t>(TableEntry(index, static_cast<int>(table.size())))];
}

}  // namespace

std::optional<engine::Rgba> SetThemeColor::Pick(const ThemePreset& theme, ColorType type, int index) {
  switch (type) {
    case ColorType::Text: return theme.text;
    case ColorType::Background: return theme.background;
    case ColorType::Field: return theme.fieldColor;
    case ColorType::Label: return Entry(theme.labelColors, index);
    case ColorType::Sprite: return Entry(theme.spriteColors, index);
    case ColorType::Empty: return theme.emptyColor;
  }
  return std::nullopt;
}

void SetThemeColor::UpdateColor(const ThemePreset& theme) {
  auto* graphic = gameObject().GetComponent<engine::ui::Graphic>();
  if (!graphic) return;
  auto picked = Pick(theme, colorType, index);
  // An empty label or sprite table ends here too; the graphic keeps the colour it had.
  if (!picked) {
    runtime().GetLog().Error("SetThemeColor: argument out of range: colorType " +
                             std::to_string(static_cast<int>(colorType)) + " on " + gameObject().Path());
    return;
  }
  graphic->color = setAlpha ? *picked : picked->WithAlpha(graphic->color.a);
}

// A widget shown for the first time starts only in the next frame; taking the
// theme here already keeps it from being drawn once in its scene colour.
void SetThemeColor::OnEnable() {
  // Once Start has subscribed, changes arrive through the signal and this early step is skipped.
  if (!following_) ApplyCurrentTheme();
}

void SetThemeColor::Start() {
  ApplyCurrentTheme();
  following_ = true;
  ThemeController::Instance(runtime()).ThemeChanged.Subscribe(
      *this, [this](const ThemeRef& theme) {
        if (theme) UpdateColor(*theme);
      });
}

void SetThemeColor::ApplyCurrentTheme() {
  if (const auto& theme = ThemeController::Instance(runtime()).CurrentTheme()) UpdateColor(*theme);
}

}  // namespace numbricks
