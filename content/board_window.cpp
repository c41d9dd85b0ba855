/*
 * Keeps the shades laid out around the card of the shown game. BoardCard works out the card's
 * rectangle, from the live board if there is one and otherwise from the layout's small pose, and
 * Place divides the rest of the canvas among the shades. Place remembers the last card, so calling
 * it in every frame costs little while the board rests.
 */
#include "content/board_window.h"

#include <array>

#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "board/base_game_controller.h"

namespace numbricks::content {

void BoardWindow::OnCreate() {
  GameSelector* carousel = selector.Get();
  if (!carousel) return;
  // The carousel may have built its first game before this view existed.
  Place();
  carousel->GameChanged.Subscribe(*this, [this](const GamePreset&) { Place(); });
  carousel->StageChanged.Subscribe(*this, [this] { Place(); });
}

void BoardWindow::Frame() { Place(); }

engine::Rect BoardWindow::BoardCard() const {
  const GameSelector* carousel = selector.Get();
  const GamePreset* shown = carousel ? carousel->CurrentPreset() : nullptr;
  if (!shown) return {};
  const GameLayout& layout = shown->layout;
  // The board itself, in whatever pose its animation has reached: its card
  // is the layout's card at the board's present scale, about its centre.
  const BaseGameController* game = carousel->CurrentGame();
  const engine::GameObject* board = game ? game->fieldTransform.Get() : nullptr;
  // Without a board of positive width there is no scale to derive, and the division below would be
  // by zero.
  if (!board || board->rect.sizeDelta.x <= 0) return carousel->Stage().Apply(layout.PoseRect(layout.small));
  const engine::Rect bounds = engine::layout::WorldBounds(*board);
  // A board 900 wide that now measures 540 has scale 0.6, so a 1000 by 1200 card counts as 600 by
  // 720.
  const float scale = bounds.width / board->rect.sizeDelta.x;
  const engine::Vec2 size = layout.board.Size() * scale;
  const engine::Vec2 centre = bounds.Center();
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void BoardWindow::Place() {
  const engine::Rect card = BoardCard();
  // With no game shown the card is empty and the shades stay as they are.
  if (card.width <= 0) return;
  if (placed_ && card.x == placed_->x && card.y == placed_->y && card.width == placed_->width &&
      card.height == placed_->height)
    return;
  placed_ = card;
  const engine::Vec2 canvas = runtime().ReferenceResolution();
  const engine::Rect w{card.x - kMargin, card.y - kMargin, card.width + 2 * kMargin, card.height + 2 * kMargin};
  // The first two span the whole canvas width and the other two only the window's height, so they
  // meet without overlapping. On a 1080 by 1920 canvas, a 400 by 500 card at (100, 300) gives a
  // window from (76, 276) to (524, 824), a lower shade 276 high and an upper one 1096 high.
  const std::array<engine::Rect, 4> areas = {{
      {0, 0, canvas.x, w.y},
      {0, w.y + w.height, canvas.x, canvas.y - w.y - w.height},
      {0, w.y, w.x, w.height},
      {w.x + w.width, w.y, canvas.x - w.x - w.width, w.height},
  }};
  for (std::size_t i = 0; i < shades.size() && i < areas.size(); ++i) {
    engine::GameObject* shade = shades[i].Get();
    if (!shade) continue;
    shade->rect.SetAnchors({0, 0});
    shade->rect.anchoredPosition = areas[i].Center();
    shade->rect.sizeDelta = areas[i].Size();
  }
}

}  // namespace numbricks::content
