#pragma once
// The current colour theme for the whole run: the catalogue, the theme in
// force, and the announcements of changes and purchases. One instance per
// runtime, made on first use; it survives scene reloads.

#include <vector>

#include "engine/core/event.h"
#include "themes/theme_preset.h"

namespace engine {
class Runtime;
}

namespace numbricks {

class UserProgress;

class ThemeController {
 public:
  // The runtime's instance; the first call loads "ThemesCollection" and
  // restores the saved theme (the first theme when the saved name matches none).
  static ThemeController& Instance(engine::Runtime& runtime);

  const ThemeRef& CurrentTheme() const { return currentTheme_; }
  // Stores the theme and raises ThemeChanged, even when it is already current.
  void SetCurrentTheme(ThemeRef theme);
  // Writes the current theme's name as the progress record's current theme id.
  void SaveCurrentTheme();
  // A new array with the themes in collection order.
  std::vector<ThemeRef> GetThemes() const { return themes_; }
  bool IsThemePurchased(const ThemePreset& theme) const;
  // Records the theme as bought, then raises ThemePurchased.
  void OnThemePurchased(const ThemeRef& theme);

  engine::Signal<ThemeController, const ThemeRef&> ThemeChanged;
  engine::Signal<ThemeController, const ThemeRef&> ThemePurchased;

  // Made by the runtime, as its class-wide instance.
  explicit ThemeController(engine::Runtime& runtime);

 private:
  // The progress record of the same runtime: it keeps the choice and the purchases.
  UserProgress& progress_;
  std::vector<ThemeRef> themes_;
  ThemeRef currentTheme_;
};

}  // namespace numbricks
