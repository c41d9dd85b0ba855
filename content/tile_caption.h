#pragma once
// The words on a theme tile: the theme's name over its sample bricks, and the
// coin mark before a coin price (the tile itself marks only ads prices), both
// in the tile theme's text colour so every tile reads as a piece of its theme.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "themes/theme_preview.h"

namespace numbricks::content {

class TileCaption : public engine::Component {
 public:
  engine::Ref<ThemePreview> tile;
  engine::Ref<engine::ui::Text> name;
  engine::Ref<engine::ui::Image> coinIcon;

  std::string TypeName() const override { return "TileCaption"; }

 protected:
  // The tile learns its theme after it is built and its price changes with
  // purchases: reading both each frame keeps the words in step.
  void Frame() override;
};

}  // namespace numbricks::content
