#include "themes/theme_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

constexpr const char* kCollectionAsset = "ThemesCollection";

// Used only when the shipped collection is missing or empty, so bricks and
// widgets always find colours: white numbers on grey bricks.
ThemeRef PlainTheme() {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = "Plain";
  theme->labelColors = {engine::Rgba::Hex(0xffffff)};
  theme->spriteColors = {engine::Rgba::Hex(0x5a5a5a)};
  theme->emptyColor = engine::Rgba::Hex(0xd0d0d0);
  theme->fieldColor = engine::Rgba::Hex(0xe8e8e8);
  theme->text = engine::Rgba::Hex(0x303030);
  theme->background = engine::Rgba::Hex(0xf5f5f5);
  return theme;
}

std::vector<ThemeRef> LoadThemes(engine::Runtime& runtime) {
  std::vector<ThemeRef> themes;
  if (auto collection = runtime.GetAssets().Load<ThemesCollection>(kCollectionAsset)) themes = collection->themes;
  std::erase(themes, nullptr);
  if (themes.empty()) {
    runtime.GetLog().Error("ThemeController : no themes in \"ThemesCollection\", using a plain theme");
    themes.push_back(PlainTheme());
  }
  return themes;
}

}  // namespace

ThemeController& ThemeController::Instance(engine::Runtime& runtime) { return runtime.ClassWide<ThemeController>(); }

ThemeController::ThemeController(engine::Runtime& runtime)
    : progress_(UserProgress::Current(runtime)), themes_(LoadThemes(runtime)) {
  const std::string& savedId = progress_.CurrentThemeId();
  auto saved = std::find_if(themes_.begin(), themes_.end(), [&](const ThemeRef& t) { return t->name == savedId; });
  SetCurrentTheme(saved != themes_.end() ? *saved : themes_.front());
}

void ThemeController::SetCurrentTheme(ThemeRef theme) {
  // The current theme is never empty: every brick and widget reads it.
  if (!theme) return;
  currentTheme_ = theme;
  // Raised with its own copy: a subscriber may choose another theme meanwhile.
  ThemeChanged.Raise(theme);
}

void ThemeController::SaveCurrentTheme() { progress_.SetCurrentThemeId(currentTheme_->name); }

bool ThemeController::IsThemePurchased(const ThemePreset& theme) const {
  return progress_.IsItemPurchased(theme.name);
}

void ThemeController::OnThemePurchased(const ThemeRef& theme) {
  if (!theme) return;
  progress_.OnItemPurchased(theme->name);
  ThemePurchased.Raise(theme);
}

}  // namespace numbricks
