#pragma once
// A colour theme: read-only content, identified by its name (the item id under
// which it is bought and saved as the current theme).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "common/price.h"

namespace numbricks {

enum class LabelType { Text = 0, Sprite = 1 };

// Pictures indexed by colour index (the k-th number of a game's sequence).
// A collection may be drawn on first use: pictures cost start-up time, and
// most runs never show the theme that needs them.
struct SpritesCollection {
  std::string name;
  std::vector<engine::ui::SpriteRef> sprites;
  std::function<std::vector<engine::ui::SpriteRef>()> draw;

  const std::vector<engine::ui::SpriteRef>& Sprites() const {
    if (!draw) return sprites;
    if (drawn_.empty()) drawn_ = draw();
    return drawn_;
  }

 private:
  // Filled by Sprites() when drawn lazily.
  mutable std::vector<engine::ui::SpriteRef> drawn_;
};
using SpritesCollectionRef = std::shared_ptr<const SpritesCollection>;

// How numbers on bricks are drawn.
struct Label {
  LabelType labelType = LabelType::Text;
  SpritesCollectionRef linearCollection;    // may be none
  SpritesCollectionRef parallelCollection;  // may be none
};

struct ThemePreset {
  std::string name;
  Price price;
  Label label;
  std::vector<engine::Rgba> labelColors;          // at least one entry
  std::vector<engine::Rgba> spriteColors;         // at least one entry
  std::vector<engine::Rgba> spriteNoLabelColors;  // may be empty
  engine::Rgba emptyColor;
  engine::Rgba fieldColor;
  engine::Rgba text;
  engine::Rgba background;
};
using ThemeRef = std::shared_ptr<const ThemePreset>;

// Every theme in display order; the first is free and the fallback.
struct ThemesCollection {
  std::vector<ThemeRef> themes;
};

}  // namespace numbricks
