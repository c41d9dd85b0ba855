#pragma once
// Play without a pointer: a visible cursor on the board, moved by the arrow
// keys (it stops at the board's edges) and used with Return or Space, which
// acts on its cell as a click there would (select, move, tap).
//
// The cursor shows from the first arrow key on, so pointer players never see
// it. Keys do nothing while the game is paused behind a view (a frame that
// started with the time scale at 0) or over.

#include "common/coords.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace numbricks {

class BrickGame;

class BoardCursor : public engine::Component {
 public:
  // Set by the game's template.
  engine::Ref<BrickGame> game;
  engine::Ref<engine::GameObject> marker;  // a child of the board, drawn over the cell

  Coords Cell() const { return cell_; }
  bool Shown() const { return shown_; }
  void OnKeyPressed(engine::Key key);

  std::string TypeName() const override { return "BoardCursor"; }

 protected:
  void OnCreate() override;

 private:
  void Move(int dx, int dy);
  void Place();

  Coords cell_;
  bool shown_ = false;
};

}  // namespace numbricks
