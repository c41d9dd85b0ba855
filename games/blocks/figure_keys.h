#pragma once
// The block-placement game without a pointer. 1, 2 and 3 pick the figure of
// that slot and hold it over the board, snapped to the cells, with the same
// preview a drag shows; where it cannot land, the board shows through it.
// Return or Space with nothing held picks the first figure that fits and
// holds it where it fits, nearest the middle of the board, so a second press
// lands it. The arrows move the held figure a cell at a time and stop where
// it would leave the board. Return or Space lands it, the same
// move as a drop of the pointer; where it does not fit it shakes with a dull
// knock and stays held. Escape puts it back in its slot, and only that: the
// figure claims the back key while it is held, so the shell's pause waits
// for the next press.
//
// A figure picked up starts in the middle of the board; picking another
// slot while one is held switches figures at the same place; an empty slot's
// key does nothing. The pointer wins: a press on a slot lets go of the keys'
// figure (the pointer takes it over, or it goes back to make room), and the
// keys rest while the pointer holds one. Like the board cursor, the keys do
// nothing while the game is paused behind a view or over.

#include <optional>
#include <vector>

#include "common/coords.h"
#include "engine/input/back_key_claim.h"
#include "engine/core/component.h"
#include "engine/input/input.h"
#include "games/blocks/figure_controller.h"
#include "games/common/play_sfx.h"

namespace numbricks {

class GameControllerBlocks;

class FigureKeys : public engine::Component {
 public:
  // Set by the game's template.
  engine::Ref<GameControllerBlocks> game;
  engine::Ref<engine::BackKeyClaim> backKey;  // disabled: the keys enable it while they hold a figure
  engine::Ref<PlaySfx> refusedSfx;            // a figure that does not fit where Return was pressed

  // The slot whose figure the keys hold, or -1; where its corner stands.
  int HeldSlot() const { return held_; }
  Coords Corner() const { return corner_; }

  void OnKeyPressed(engine::Key key);

  std::string TypeName() const override { return "FigureKeys"; }

 protected:
  void OnCreate() override;

 private:
  // Holds the slot's figure, at the held one's place when switching, else
  // with its corner on at (the middle of the board when none is given).
  void Pick(int slot, std::optional<Coords> at = std::nullopt);
  // The corner nearest the middle of the board at which the slot's figure
  // fits; none when it fits nowhere.
  std::optional<Coords> FittingCornerNearTheMiddle(int slot) const;
  Coords MiddleCorner(int slot) const;
  void Move(int dx, int dy);
  void Place();
  void PutBack();
  // Lets go of the figure without moving it (it landed, or the pointer took it).
  void Release();
  // Carries the held figure to corner_, clamped to the board, and previews it there.
  void Show();
  void OnPickedUp(FigureController& slot);
  FigureController* Slot(int index) const;
  bool PointerHoldsOne() const;

  int held_ = -1;
  Coords corner_;
};

}  // namespace numbricks
