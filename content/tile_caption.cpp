/*
 * Copies the previewed theme's name and text colour onto a tile's caption, and shows the coin icon
 * only while a coin-priced theme has a non-empty price text.
 */
#include "content/tile_caption.h"

namespace numbricks::content {

void TileCaption::Frame() {
  const ThemePreview* preview = tile.Get();
  if (!preview || !preview->Theme()) return;
  const ThemePreset& theme = *preview->Theme();
  if (auto* text = name.Get()) {
    if (text->text != theme.name) text->text = theme.name;
    text->color = theme.text;
  }
  if (auto* icon = coinIcon.Get()) {
    const auto* price = preview->price.Get();
    // An empty price text counts as nothing left to pay.
    const bool unpaid = price && !price->text.empty();
    icon->color = theme.text;
    if (icon->gameObject().ActiveSelf() != (unpaid && theme.price.type == PriceType::Coins))
      icon->gameObject().SetActive(unpaid && theme.price.type == PriceType::Coins);
  }
}

}  // namespace numbricks::content
