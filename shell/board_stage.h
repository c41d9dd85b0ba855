#pragma once
// Where the portrait canvas the games are laid out on stands on the screen's
// canvas. A portrait screen shows it as it is; a landscape screen gives the
// games a column of their own and shows the portrait canvas there, scaled so
// that the board takes most of the height. Every board-dependent rectangle of
// a game's layout reaches the screen through the stage.

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace numbricks {

struct BoardStage {
  float scale = 1;
  engine::Vec2 offset;  // where the portrait canvas's bottom-left corner lands
  engine::Vec2 size;    // the portrait canvas, which a game's root spans off the identity

  bool IsIdentity() const { return scale == 1 && offset == engine::Vec2{}; }
  engine::Vec2 Apply(engine::Vec2 portrait) const { return offset + portrait * scale; }
  engine::Rect Apply(const engine::Rect& portrait) const {
    const engine::Vec2 corner = Apply(portrait.Min());
    return {corner.x, corner.y, portrait.width * scale, portrait.height * scale};
  }
  friend bool operator==(const BoardStage&, const BoardStage&) = default;
};

}  // namespace numbricks
