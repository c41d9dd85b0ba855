/*
 * Turns a theme into the look of the full-screen ad: theme colours for the card, text and
 * controls, generated shapes for their faces, and a row of bricks in which four 2s become an 8.
 * AdLook fills the style and has PictureBrick make the bricks, whose colours come through Pick.
 * RegisterAdLook gives the ad service a callback, not a finished style, so the theme is read when
 * the service asks for it.
 */
#include "content/ad_look.h"

#include <algorithm>
#include <string>

#include "art/icons.h"
#include "art/sprites.h"
#include "engine/ads/ad_overlay_style.h"
#include "engine/ads/ad_service.h"
#include "engine/core/runtime.h"
#include "engine/ui/screen_style.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"

namespace numbricks::content {

namespace {

using ColorType = SetThemeColor::ColorType;

// Entry k of the colour tables belongs to 2^k.
constexpr int kSmallIndex = 1;   // 2
constexpr int kMergedIndex = 3;  // 8, four 2s merged
constexpr int kGroupSize = 4;

constexpr const engine::ui::ScreenStyle::AdCard& kCard = engine::ui::kScreenStyle.adCard;

// A theme may have no colour for a type and index; its text colour then stands in, so the caller
// still gets a colour.
engine::Rgba Pick(const ThemePreset& theme, ColorType type, int index = 0) {
  return SetThemeColor::Pick(theme, type, index).value_or(theme.text);
}

// A brick of the picture as the board draws it: the theme's picture for
// the number when the theme shows pictures, the number otherwise.
engine::AdOverlayStyle::Brick PictureBrick(const ThemePreset& theme, int index) {
  engine::AdOverlayStyle::Brick brick{std::to_string(1 << index), Pick(theme, ColorType::Sprite, index),
                                      Pick(theme, ColorType::Label, index), nullptr};
  const auto& set = theme.label.linearCollection;
  if (theme.label.labelType == LabelType::Sprite && set && !set->Sprites().empty()) {
    const auto& sprites = set->Sprites();
    // Numbers past the last picture share it: with three pictures, index 3 (the 8) takes picture
    // 2. The emptiness check above keeps the upper bound from becoming -1.
    brick.icon = sprites[static_cast<std::size_t>(std::min<int>(index, static_cast<int>(sprites.size()) - 1))];
  }
  return brick;
}

}  // namespace

engine::AdOverlayStyle AdLook(const ThemePreset& theme) {
  engine::AdOverlayStyle style;
  style.backdrop = theme.background.WithAlpha(kCard.backdropShade);
  style.card = theme.fieldColor;
  style.title = theme.text;
  style.body = theme.text.WithAlpha(kCard.bodyShade);
  style.accent = Pick(theme, ColorType::Sprite, kMergedIndex);
  style.track = theme.emptyColor;
  style.closeFace = theme.emptyColor;
  style.closeInk = theme.text;
  style.panel = art::RoundedRectSprite(kCard.radius * engine::ui::kScreenStyle.radii.spriteWidth, kCard.radius);
  style.brick = art::RoundedRectSprite(kCard.brickSprite, kCard.brickRadius);
  style.pill = art::CircleSprite(kCard.pillSprite);
  style.disc = art::CircleSprite(static_cast<int>(kCard.close));
  style.closeIcon = art::CloseIcon();

  for (int i = 0; i < kGroupSize; ++i) style.picture.push_back(PictureBrick(theme, kSmallIndex));
  // The arrow is entered as a brick with a fully transparent face, which leaves its icon in the
  // faded text colour.
  style.picture.push_back({"", {0, 0, 0, 0}, theme.text.WithAlpha(kCard.arrowShade), art::ArrowRightIcon()});
  style.picture.push_back(PictureBrick(theme, kMergedIndex));
  return style;
}

void RegisterAdLook(engine::Runtime& runtime) {
  // The service and the controller are class-wide in the same runtime.
  engine::AdService::Current(runtime).SetOverlayStyle([&runtime] {
    const ThemeRef& theme = ThemeController::Instance(runtime).CurrentTheme();
    // While there is no current theme the default style is returned, as there is nothing to
    // dereference.
    return theme ? AdLook(*theme) : engine::AdOverlayStyle{};
  });
}

}  // namespace numbricks::content
