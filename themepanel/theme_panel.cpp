#include "themepanel/theme_panel.h"

#include "engine/core/scene.h"
#include "progress/user_progress.h"
#include "shell/monetize_button.h"
#include "themes/theme_controller.h"

namespace numbricks {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void ThemePanel::SetUp() {
  Panel::SetUp();
  auto& controller = ThemeController::Instance(runtime());
  if (themePreviewPrefab) {
    auto& scene = gameObject().GetScene();
    for (const ThemeRef& theme : controller.GetThemes()) {
      auto* tile = scene.Instantiate<ThemePreview>(*themePreviewPrefab, themePreviewParent.Get());
      if (!tile) continue;
      tile->SetTheme(theme);
      tile->Click.Subscribe(*this, [this](ThemePreview& preview) { OnThemeClick(preview); });
      tiles_.emplace_back(tile);
    }
  }
  if (auto* purchase = monetizeButton.Get())
    purchase->PurchaseComplete.Subscribe(*this, [this] { OnPurchaseComplete(); });
  UpdateButtons();
}

engine::ui::Selectable* ThemePanel::DefaultFocus() const {
  const ThemeRef current = ThemeController::Instance(runtime()).CurrentTheme();
  for (const auto& ref : tiles_)
    if (ThemePreview* tile = ref.Get(); tile && tile->Theme() && current && tile->Theme()->name == current->name)
      return tile->button.Get();
  return Panel::DefaultFocus();
}

void ThemePanel::Show() {
  UpdateButtons();
  SetShown(content.Get(), true);
}

void ThemePanel::Hide() {
  auto& controller = ThemeController::Instance(runtime());
  // A theme that was only previewed is dropped here. Without any usable
  // theme seen yet (a saved theme that is no longer owned), the collection's
  // first theme, which is free, is the one to fall back on.
  ThemeRef fallback = lastAvailableTheme_;
  if (!fallback) {
    auto themes = controller.GetThemes();
    if (!themes.empty()) fallback = themes.front();
  }
  if (fallback) controller.SetCurrentTheme(fallback);
  controller.SaveCurrentTheme();
  SetShown(content.Get(), false);
}

void ThemePanel::UpdateButtons() {
  const ThemeRef current = ThemeController::Instance(runtime()).CurrentTheme();
  if (!current) return;
  auto* purchase = monetizeButton.Get();
  SetShown(playButton.Get(), false);
  SetShown(purchase ? &purchase->gameObject() : nullptr, false);
  if (current->price.value != 0 && !UserProgress::Current(runtime()).IsItemPurchased(current->name)) {
    if (!purchase) return;
    purchase->SetPrice(current->name, current->price);
    // SetPrice completes at once a price already paid (ads watched earlier);
    // that purchase ran UpdateButtons again and showed the play button, and
    // the purchase button must then stay hidden.
    if (!UserProgress::Current(runtime()).IsItemPurchased(current->name)) SetShown(&purchase->gameObject(), true);
    return;
  }
  lastAvailableTheme_ = current;
  SetShown(playButton.Get(), true);
}

void ThemePanel::OnThemeClick(ThemePreview& themePreview) {
  ThemeController::Instance(runtime()).SetCurrentTheme(themePreview.Theme());
  UpdateButtons();
}

void ThemePanel::OnPurchaseComplete() {
  auto& controller = ThemeController::Instance(runtime());
  const ThemeRef current = controller.CurrentTheme();
  controller.OnThemePurchased(current);
  lastAvailableTheme_ = current;
  UpdateButtons();
}

}  // namespace numbricks
