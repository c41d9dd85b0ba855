/*
 * Draws one theme's tile and passes taps on. OnCreate subscribes to the button and to the
 * controller's two signals; a theme change or purchase then redraws the tile through UpdateTheme,
 * which reads the price, purchases and current theme afresh each time.
 */
#include "themes/theme_preview.h"

#include <string>

#include "engine/core/math.h"
#include "progress/user_progress.h"
#include "themes/theme_controller.h"

namespace numbricks {

void ThemePreview::SetTheme(ThemeRef theme) {
  theme_ = std::move(theme);
  UpdateTheme();
}

void ThemePreview::OnCreate() {
  if (auto* tap = button.Get()) tap->Clicked.Subscribe(*this, [this] { OnClick(); });
  auto& controller = ThemeController::Instance(runtime());
  controller.ThemeChanged.Subscribe(*this, [this](const ThemeRef&) { OnThemeUpdate(); });
  controller.ThemePurchased.Subscribe(*this, [this](const ThemeRef&) { OnThemeUpdate(); });
}


void ThemePreview::UpdateTheme() {
  // A tile is enabled once before the panel hands it its theme.
  if (!theme_) return;
  const ThemePreset& theme = *theme_;
  auto& controller = ThemeController::Instance(runtime());

  const int colours = static_cast<int>(theme.spriteColors.size());
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    auto* image = bricks[i].Get();
    // With no sprite colours there is no entry to clamp to, so the brick keeps its colour.
    if (!image || colours == 0) continue;
    image->color = theme.spriteColors[static_cast<std::size_t>(engine::mathf::ClampIndex(static_cast<int>(i), colours))];
  }
  for (const auto& part : background)
    if (auto* image = part.Get()) image->color = theme.fieldColor;

  const bool available = theme.price.value < 1 || controller.IsThemePurchased(theme);
  if (auto* text = price.Get()) {
    text->color = theme.text;
    // Shows what is left to pay: a price of 3 with one ad watched gives "2".
    text->text = available
                     ? std::string()
                     : std::to_string(theme.price.value - UserProgress::Current(runtime()).GetItemPurchaseProgress(theme.name));
  }
  if (auto* icon = ads.Get()) {
    icon->color = theme.text;
    icon->gameObject().SetActive(!available && theme.price.type == PriceType::Ads);
  }

  // Compares the shared pointers, so an equal copy of the theme would not be marked as current.
  const bool current = controller.CurrentTheme() == theme_;
  for (const auto& mark : checkMarks)
    if (auto* object = mark.Get()) object->SetActive(current);
}

}  // namespace numbricks
