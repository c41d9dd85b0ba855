/*
 * Turns key presses into a hold of one slot's figure at a whole cell of the board. Picking and
 * moving set the held slot's index and the corner cell; Show then clamps the corner, glides the
 * slot there and refreshes the preview. Whether a figure lands is decided by the game's
 * PlaceFigure. A landing, the back key and a pointer press on a slot all finish in Release, so the
 * index and the back-key claim are cleared together.
 */
#include "games/blocks/figure_keys.h"

#include <algorithm>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "games/blocks/game_controller_blocks.h"

namespace numbricks {

void FigureKeys::OnCreate() {
  engine::Input::Current(runtime()).KeyPressed.Subscribe(*this, [this](engine::Key key) { OnKeyPressed(key); });
  if (engine::BackKeyClaim* claim = backKey.Get()) {
    claim->SetEnabled(false);
    claim->Pressed.Subscribe(*this, [this] { PutBack(); });
  }
  if (GameControllerBlocks* blocks = game.Get())
    for (const auto& ref : blocks->figureControllers)
      if (FigureController* slot = ref.Get())
        slot->PickedUp.Subscribe(*this, [this](FigureController& s) { OnPickedUp(s); });
}


void FigureKeys::OnKeyPressed(engine::Key key) {
  GameControllerBlocks* blocks = game.Get();
  // A key that closed a view in this frame is that view's, not the board's.
  if (!blocks || blocks->IsOver() || runtime().GetTime().DeltaTime() <= 0 || PointerHoldsOne()) return;
  using engine::Key;
  switch (key) {
    case Key::Digit1: Pick(0); break;
    case Key::Digit2: Pick(1); break;
    case Key::Digit3: Pick(2); break;
    case Key::Left: Move(-1, 0); break;
    case Key::Right: Move(1, 0); break;
    case Key::Up: Move(0, 1); break;
    case Key::Down: Move(0, -1); break;
    case Key::Return:
    case Key::Space: Place(); break;
    default: break;
  }
}

// Null for -1 too, so callers can pass held_ without first asking whether anything is held.
FigureController* FigureKeys::Slot(int index) const {
  const GameControllerBlocks* blocks = game.Get();
  if (!blocks || index < 0 || index >= static_cast<int>(blocks->figureControllers.size())) return nullptr;
  return blocks->figureControllers[static_cast<std::size_t>(index)].Get();
}

bool FigureKeys::PointerHoldsOne() const {
  const GameControllerBlocks* blocks = game.Get();
  if (!blocks) return false;
  return std::any_of(blocks->figureControllers.begin(), blocks->figureControllers.end(), [](const engine::Ref<FigureController>& ref) {
    const FigureController* slot = ref.Get();
    // A figure held with the keys must not count, or the first pick would block every key after
    // it.
    return slot && slot->IsHeld() && !slot->HeldByKeys();
  });
}

void FigureKeys::Pick(int index, std::optional<Coords> at) {
  FigureController* slot = Slot(index);
  // The held slot's own key changes nothing, so the corner the player has moved to is kept.
  if (!slot || slot->bricks.empty() || index == held_) return;
  if (FigureController* previous = Slot(held_)) {
    // Switching: the new figure takes the old one's place.
    previous->PutBack();
  } else {
    // Used only when nothing is held; on a switch corner_ stays and Show clamps it to the new
    // figure's size.
    corner_ = at.value_or(MiddleCorner(index));
  }
  held_ = index;
  if (engine::BackKeyClaim* claim = backKey.Get()) claim->SetEnabled(true);
  Show();
}

void FigureKeys::Move(int dx, int dy) {
  if (held_ < 0) return;
  corner_ = {corner_.x + dx, corner_.y + dy};
  Show();
}

void FigureKeys::Show() {
  FigureController* slot = Slot(held_);
  GameControllerBlocks& blocks = *game;
  if (!slot) return;
  // Every brick of the figure stays on the board.
  const Coords size = blocks.Footprint(held_).size;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 10
  // columns and a figure 3 wide, x stops at 7, so a step to 8 comes back to 7.
  corner_.x = std::clamp(corner_.x, 0, std::max(0, blocks.bricksCount.x - size.x));
  corner_.y = std::clamp(corner_.y, 0, std::max(0, blocks.bricksCount.y - size.y));
  if (const std::optional<engine::Vec2> point = blocks.PointerForCell(held_, corner_)) slot->HoldAt(*point);
  slot->SetSeeThrough(!blocks.IsCanPlaceFigure(corner_.x, corner_.y, *slot));
  blocks.ShowPreview(*slot, corner_);
}

void FigureKeys::Place() {
  GameControllerBlocks& blocks = *game;
  if (held_ < 0) {
    // Nothing held: the first figure that fits, so Return alone plays.
    for (int i = 0; i < static_cast<int>(blocks.figureControllers.size()); ++i)
      if (const auto corner = FittingCornerNearTheMiddle(i)) {
        Pick(i, corner);
        return;
      }
    return;
  }
  FigureController* slot = Slot(held_);
  if (!slot) return;
  if (blocks.PlaceFigure(*slot, corner_)) {
    // Still needed after a landing: it ends the slot's hold, clears its fade and glides the slot
    // home.
    slot->PutBack();
    Release();
    return;
  }
  slot->Shake();
  if (PlaySfx* sfx = refusedSfx.Get()) sfx->Play();
}

Coords FigureKeys::MiddleCorner(int index) const {
  const GameControllerBlocks& blocks = *game;
  const Coords size = blocks.Footprint(index).size;
  // Integer division rounds down: 10 columns and a figure 3 wide give x = 3, with three free
  // columns to the left and four to the right.
  return {(blocks.bricksCount.x - size.x) / 2, (blocks.bricksCount.y - size.y) / 2};
}

std::optional<Coords> FigureKeys::FittingCornerNearTheMiddle(int index) const {
  const FigureController* slot = Slot(index);
  if (!slot || slot->bricks.empty()) return std::nullopt;
  const GameControllerBlocks& blocks = *game;
  const Coords middle = MiddleCorner(index);
  std::optional<Coords> best;
  int bestDistance = 0;
  for (int x = 0; x < blocks.bricksCount.x; ++x)
    for (int y = 0; y < blocks.bricksCount.y; ++y) {
      if (!blocks.IsCanPlaceFigure(x, y, *slot)) continue;
      const int distance = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
      // Strictly nearer, so on a tie the first cell scanned wins, the lowest x and then the lowest
      // y: with the middle at (3, 3), (2, 3) beats (4, 3).
      if (!best || distance < bestDistance) {
        best = Coords{x, y};
        bestDistance = distance;
      }
    }
  return best;
}

void FigureKeys::PutBack() {
  if (FigureController* slot = Slot(held_)) slot->PutBack();
  Release();
}

void FigureKeys::Release() {
  // corner_ may stay stale, since the next Pick with nothing held sets it anew.
  held_ = -1;
  if (engine::BackKeyClaim* claim = backKey.Get()) claim->SetEnabled(false);
}

void FigureKeys::OnPickedUp(FigureController& slot) {
  // Slots raise PickedUp for every pointer press on a figure, so with nothing held by the keys
  // there is nothing to let go.
  FigureController* mine = Slot(held_);
  if (!mine) return;
  // The pointer takes this figure over, or another one, and this one makes room.
  if (mine != &slot) mine->PutBack();
  Release();
}

}  // namespace numbricks
