#pragma once
// One slot of the block-placement game: a display rectangle that holds the
// bricks of one figure and lets the player pick the figure up, drag it and
// let go. Picked up, the slot takes full size (one brick the size of a board
// cell) and floats its figure above the pointer, so a finger never hides it.
// On release it raises PointerUp while the figure is still where the player
// let go, and then glides back to its resting place and size in 0.1 s of
// scaled time. The slot knows nothing of the board: the game decides on
// PointerUp whether the figure lands, and takes its bricks when it does.
//
// The slot's rotation is its figure's; the game sets it.

#include <vector>

#include "board/numbered_brick.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ui/pointer.h"

namespace numbricks {

class FigureController : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler,
                         public engine::ui::DragHandler {
 public:
  static constexpr float kGlideSeconds = 0.1f;

  // Set by the template: how far, in the parent's units, the figure's lowest
  // brick floats above the pointer while held.
  float verticalOffset = 0;
  // The slot's opacity while its figure fits nowhere on the board.
  float dimmedAlpha = 0.35f;

  // The figure's bricks; empty when the slot holds no figure. Filled and
  // emptied by the game.
  std::vector<engine::Ref<NumberedBrick>> bricks;

  // Raised on release while the slot holds a figure, before the glide back.
  engine::Event<FigureController&> PointerUp;
  // Raised after every move of a held figure (the pointer's, or the glide of
  // the pick-up), and once when the hold ends.
  engine::Event<FigureController&> HoldMoved;
  engine::Event<FigureController&> HoldEnded;

  bool IsHeld() const { return held_; }
  // Back to the resting place and size at once.
  void ResetPosition();
  // Where the slot must sit (its anchored position) for its figure to float
  // above point, a canvas point.
  engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 point) const;
  // The inverse: the canvas point at which the pointer holds the figure with
  // the slot's pivot (the middle of the figure) at pivot, a canvas point.
  engine::Vec2 PointerForPivot(engine::Vec2 pivot) const;
  engine::Vec2 CachedPosition() const { return cachedPosition_; }
  engine::Vec2 CachedScale() const { return cachedScale_; }

  // Shows the slot faded while its figure fits nowhere.
  void SetDimmed(bool dimmed);
  bool IsDimmed() const { return dimmed_; }

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData&) override {}

  std::string TypeName() const override { return "FigureController"; }

 protected:
  void OnCreate() override;

 private:
  // Glides the anchored position to glideTarget_ (which the pointer may move
  // on the way) and the scale to scale. A newer glide takes over from an
  // older one where it stands.
  void Glide(engine::Vec2 scale);
  void Follow(engine::Vec2 point);
  // From the pointer up to the slot's pivot, in the parent's units: the
  // lowest brick of the turned figure ends verticalOffset above the pointer.
  float Lift() const;
  void Moved();

  engine::Vec2 cachedPosition_;
  engine::Vec2 cachedScale_{1, 1};
  engine::Vec2 glideTarget_;
  int glide_ = 0;        // the running glide; older ones stop at their next step
  bool gliding_ = false;
  bool held_ = false;
  bool dimmed_ = false;
};

}  // namespace numbricks
