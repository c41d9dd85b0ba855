#include "games/common/board_cursor.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "games/common/brick_game.h"

namespace numbricks {

void BoardCursor::OnCreate() {
  engine::Input::Current(runtime()).KeyPressed.Subscribe(*this, [this](engine::Key key) { OnKeyPressed(key); });
  if (BrickGame* board = game.Get()) cell_ = {board->bricksCount.x / 2, board->bricksCount.y / 2};
  if (auto* object = marker.Get()) object->SetActive(false);
}

void BoardCursor::OnKeyPressed(engine::Key key) {
  BrickGame* board = game.Get();
  // A key that closed a view in this frame is that view's, not the board's.
  if (!board || board->IsOver() || runtime().GetTime().DeltaTime() <= 0) return;
  using engine::Key;
  switch (key) {
    case Key::Left: Move(-1, 0); break;
    case Key::Right: Move(1, 0); break;
    case Key::Up: Move(0, 1); break;
    case Key::Down: Move(0, -1); break;
    case Key::Return:
    case Key::Space:
      if (!shown_) {
        shown_ = true;
        Place();
        return;
      }
      board->ActivateCell(cell_);
      break;
    default: break;
  }
}

void BoardCursor::Move(int dx, int dy) {
  BrickGame* board = game.Get();
  if (!board) return;
  // The first key only shows where the cursor is.
  if (shown_) {
    cell_.x = std::clamp(cell_.x + dx, 0, board->bricksCount.x - 1);
    cell_.y = std::clamp(cell_.y + dy, 0, board->bricksCount.y - 1);
  }
  shown_ = true;
  Place();
}

void BoardCursor::Place() {
  BrickGame* board = game.Get();
  engine::GameObject* object = marker.Get();
  if (!board || !object) return;
  object->SetActive(true);
  object->rect.SetAnchors({0, 0});
  object->rect.anchoredPosition = board->CellPosition(cell_);
  // Over the bricks, which join the board after it.
  object->SetAsLastSibling();
}

}  // namespace numbricks
