#pragma once
// One slot of the block-placement game: a display rectangle that holds the
// bricks of one figure and lets the player pick the figure up, drag it and
// let go. Picked up, the slot glides to full size (one brick the size of a
// board cell) and floats its figure above the pointer, so a finger never
// hides it; a drag during that glide moves its end, so the figure reaches
// the pointer when the glide ends and sticks to it from then on. On release
// it raises PointerUp while the figure is still where the player let go, and
// then glides back to its resting place and size in 0.1 s of scaled time. A
// press that the screen takes away (an overlay opening), and one let go
// without a drag (a tap), glide back without PointerUp: a figure lands only
// where the player carried it. The slot knows nothing of the board: the game decides on
// PointerUp whether the figure lands, and takes its bricks when it does.
//
// The keys hold a figure too (HoldAt, PutBack): lifted the same way and
// glided from cell to cell, it never raises PointerUp. A press on the slot
// takes a figure held with the keys over for the pointer.
//
// The slot's rotation is its figure's; the game sets it.

#include <vector>

#include "board/numbered_brick.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/animation/tween.h"
#include "engine/ui/pointer.h"

namespace numbricks {

class FigureController : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler,
                         public engine::ui::DragHandler {
 public:
  static constexpr float kGlideSeconds = 0.1f;
  static constexpr float kShakeSeconds = 0.18f;

  // Set by the template: how far, in the parent's units, the figure's lowest
  // brick floats above the pointer while held.
  float verticalOffset = 0;
  // The slot's opacity while its figure fits nowhere on the board.
  float dimmedAlpha = 0.35f;
  float seeThroughAlpha = 0.55f;

  // The figure's bricks; empty when the slot holds no figure. Filled and
  // emptied by the game.
  std::vector<engine::Ref<NumberedBrick>> bricks;

  // Raised on the release of a drag while the slot holds a figure, before
  // the glide back.
  engine::Signal<FigureController, FigureController&> PointerUp;
  // Raised after every move of a held figure (the pointer's, or the glide of
  // the pick-up), and once when the hold ends.
  engine::Signal<FigureController, FigureController&> HoldMoved;
  engine::Signal<FigureController, FigureController&> HoldEnded;
  // Raised when the pointer picks the figure up (also one held with the keys).
  engine::Signal<FigureController, FigureController&> PickedUp;

  bool IsHeld() const { return held_; }
  bool HeldByKeys() const { return held_ && byKeys_; }
  // Holds the figure with the keys where a pointer at point, a canvas point,
  // would hold it: picked up at the first call, glided there at the next.
  // Does nothing while the pointer holds it or the slot is empty.
  void HoldAt(engine::Vec2 point);
  // Ends a hold with the keys: the figure glides back to its resting place
  // and size (a figure that landed has left the slot already).
  void PutBack();
  // A short shake of a figure held with the keys: it cannot land there.
  void Shake();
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
  // A figure held with the keys where it cannot land shows the board
  // through it, the bricks it would cover too. Ends with the hold.
  void SetSeeThrough(bool seeThrough);
  bool IsSeeThrough() const { return seeThrough_; }

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData&) override {}

  std::string TypeName() const override { return "FigureController"; }

 protected:
  void OnCreate() override;

 private:
  // Glides the anchored position and the scale to their targets, taking over
  // from a glide under way where it stands.
  void Glide(engine::Vec2 position, engine::Vec2 scale);
  void GlidePosition(engine::Vec2 position, float seconds);
  void Follow(engine::Vec2 point);
  // Scaled time at the start of this frame, the time tweens count from.
  double FrameStart() const;
  // From the pointer up to the slot's pivot, in the parent's units: the
  // lowest brick of the turned figure ends verticalOffset above the pointer.
  float Lift() const;
  void Moved();
  void ApplyAlpha();
  void ShakeStep(int step);

  engine::Vec2 cachedPosition_;
  engine::Vec2 cachedScale_{1, 1};
  engine::Tween move_;
  engine::Tween scale_;
  double pickUpEnds_ = 0;  // scaled time at which the pick-up glide arrives
  engine::Vec2 keyTarget_;  // where the keys hold the figure
  bool held_ = false;
  bool byKeys_ = false;
  bool dragged_ = false;  // the pointer's hold has moved since the press
  bool dimmed_ = false;
  bool seeThrough_ = false;
};

}  // namespace numbricks
