#pragma once
// The window a full-screen shade leaves over the shown game's board while
// that board is shrunk behind a view (the theme panel shows the theme being
// tried on a real board): four shades around the board's card. They follow
// the board frame by frame as it shrinks and grows, so no edge of the shade
// cuts through its bricks on the way, and are placed again whenever the
// carousel shows another game or the board stage moves.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "shell/game_layout.h"
#include "shell/game_selector.h"

namespace numbricks::content {

class BoardWindow : public engine::Component {
 public:
  // Space kept clear around the shrunk board.
  static constexpr float kMargin = 24;

  engine::Ref<GameSelector> selector;
  // Below, above, left and right of the window; children of a full-screen
  // object, anchored at its bottom-left corner.
  std::vector<engine::Ref<engine::GameObject>> shades;

  std::string TypeName() const override { return "BoardWindow"; }

 protected:
  void OnCreate() override;
  void Frame() override;

 private:
  // The board's card where it is now, in canvas units; before a game is
  // shown, its "Small" pose.
  engine::Rect BoardCard() const;
  void Place();

  std::optional<engine::Rect> placed_;
};

}  // namespace numbricks::content
