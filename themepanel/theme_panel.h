#pragma once
// The theme panel: one tile per theme; a tapped tile becomes the current theme
// at once, owned or not, so the player sees it on the whole screen. A theme
// the player may not use yet offers the purchase button instead of the play
// button, and closing the panel falls back to the last usable theme and saves
// that one, so the saved theme is always free or owned.

#include "engine/core/prefab.h"
#include "hud/panel.h"
#include "themes/theme_preset.h"
#include "themes/theme_preview.h"

namespace numbricks {

class MonetizeButton;

class ThemePanel : public Panel {
 public:
  // Set in the scene.
  engine::PrefabRef themePreviewPrefab;  // its root carries a ThemePreview
  engine::Ref<engine::GameObject> themePreviewParent;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<MonetizeButton> monetizeButton;

  void Show() override;
  void Hide() override;

  void UpdateButtons();
  void OnThemeClick(ThemePreview& themePreview);
  void OnPurchaseComplete();

  // The last current theme that was free or owned; none before the first UpdateButtons.
  const ThemeRef& LastAvailableTheme() const { return lastAvailableTheme_; }
  const std::vector<engine::Ref<ThemePreview>>& Tiles() const { return tiles_; }

  std::string TypeName() const override { return "ThemePanel"; }

 protected:
  void SetUp() override;
  // The current theme's tile: Return at once keeps the theme shown.
  engine::ui::Selectable* DefaultFocus() const override;

 private:
  ThemeRef lastAvailableTheme_;
  std::vector<engine::Ref<ThemePreview>> tiles_;
};

}  // namespace numbricks
