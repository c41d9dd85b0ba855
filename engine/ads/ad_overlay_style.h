#pragma once
// How the full-screen ad overlay looks. The engine knows nothing of themes:
// the game's content hands the ad service a function that makes a style, and
// the service calls it each time an ad is shown, so the overlay wears the
// colours of that moment. Without one the overlay keeps plain defaults.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace engine {

struct AdOverlayStyle {
  // One brick of the house ad's picture, a row drawn left to right.
  struct Brick {
    std::string label;
    Rgba face;            // alpha 0: no face, only the icon or label
    Rgba ink;             // the label or icon
    ui::SpriteRef icon;   // drawn instead of the label when set
  };

  Rgba backdrop{0.04f, 0.05f, 0.09f, 0.9f};
  Rgba card{0.97f, 0.95f, 0.9f, 1};
  Rgba title{0.16f, 0.18f, 0.25f, 1};
  Rgba body{0.35f, 0.36f, 0.42f, 1};
  // The countdown's bar; track lies under it.
  Rgba accent{0.91f, 0.45f, 0.33f, 1};
  Rgba track{0.88f, 0.85f, 0.78f, 1};
  Rgba closeFace{0.16f, 0.18f, 0.25f, 1};
  Rgba closeInk{1, 1, 1, 1};

  // Each none: a plain rectangle (or the letter X for the close icon).
  ui::SpriteRef panel;      // sliced: the card
  ui::SpriteRef brick;      // sliced: the picture's bricks
  ui::SpriteRef pill;       // sliced: the countdown's bar, round at both ends
  ui::SpriteRef disc;       // the close control's face
  ui::SpriteRef closeIcon;

  std::vector<Brick> picture;
};

}  // namespace engine
