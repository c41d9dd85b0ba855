#include "games/blocks/figure_controller.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"

namespace numbricks {

void FigureController::OnCreate() {
  cachedPosition_ = rectTransform().anchoredPosition;
  cachedScale_ = rectTransform().localScale;
}

void FigureController::ResetPosition() {
  move_.Cancel();
  scale_.Cancel();
  rectTransform().anchoredPosition = cachedPosition_;
  rectTransform().localScale = cachedScale_;
}

engine::Vec2 FigureController::ScreenPointToAnchoredPosition(engine::Vec2 point) const {
  const engine::GameObject* parent = gameObject().Parent();
  const engine::Vec2 local = parent ? engine::layout::WorldToLocal(*parent, point) : point;
  // The anchored position and the pivot's place in the parent differ by where
  // the anchors put the origin, which does not depend on the position.
  const engine::Vec2 anchorOrigin = engine::layout::LocalPosition(gameObject()) - rectTransform().anchoredPosition;
  return local - anchorOrigin + engine::Vec2{0, Lift()};
}

engine::Vec2 FigureController::PointerForPivot(engine::Vec2 pivot) const {
  const engine::GameObject* parent = gameObject().Parent();
  if (!parent) return pivot - engine::Vec2{0, Lift()};
  const engine::Vec2 local = engine::layout::WorldToLocal(*parent, pivot) - engine::Vec2{0, Lift()};
  return engine::layout::LocalToWorld(*parent).Apply(local);
}

float FigureController::Lift() const {
  const engine::Affine turn = engine::Affine::Make({0, 0}, rectTransform().rotation, {1, 1});
  float lowest = std::numeric_limits<float>::max();
  for (const auto& ref : bricks)
    if (const NumberedBrick* brick = ref.Get())
      lowest = std::min(lowest, turn.Apply(brick->rectTransform().anchoredPosition).y);
  if (lowest == std::numeric_limits<float>::max()) lowest = 0;
  return verticalOffset - lowest;
}

void FigureController::SetDimmed(bool dimmed) {
  if (dimmed == dimmed_) return;
  dimmed_ = dimmed;
  ApplyAlpha();
}

void FigureController::SetSeeThrough(bool seeThrough) {
  if (seeThrough == seeThrough_) return;
  seeThrough_ = seeThrough;
  ApplyAlpha();
}

void FigureController::ApplyAlpha() {
  auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
  group->alpha = (dimmed_ ? dimmedAlpha : 1.0f) * (seeThrough_ ? seeThroughAlpha : 1.0f);
}

// ---------------------------------------------------------------- the pointer

void FigureController::OnPointerDown(const engine::ui::PointerEventData& data) {
  // An empty slot has nothing to lift.
  if (bricks.empty()) return;
  held_ = true;
  byKeys_ = false;
  dragged_ = false;
  SetSeeThrough(false);
  // Over the other slots and the board while it travels.
  gameObject().SetAsLastSibling();
  pickUpEnds_ = FrameStart() + kGlideSeconds;
  Glide(ScreenPointToAnchoredPosition(data.position), {1, 1});
  PickedUp.Raise(*this);
}

void FigureController::OnBeginDrag(const engine::ui::PointerEventData& data) {
  dragged_ = held_;
  Follow(data.position);
}

void FigureController::OnDrag(const engine::ui::PointerEventData& data) { Follow(data.position); }

void FigureController::Follow(engine::Vec2 point) {
  if (!held_) return;
  const engine::Vec2 target = ScreenPointToAnchoredPosition(point);
  // The pick-up glide heads for the pointer and still arrives on time.
  const auto left = static_cast<float>(pickUpEnds_ - FrameStart());
  if (move_.Running() && left > 0) {
    GlidePosition(target, left);
  } else {
    move_.Cancel();
    rectTransform().anchoredPosition = target;
  }
  Moved();
}

void FigureController::OnPointerUp(const engine::ui::PointerEventData& data) {
  const bool wasHeld = held_;
  const bool dragged = std::exchange(dragged_, false);
  held_ = false;
  // A press the screen took away is no release, and a press let go where it
  // was made is no placement (a tap on the slot): the figure only goes back.
  if (!bricks.empty() && !data.cancelled && dragged) PointerUp.Raise(*this);
  Glide(cachedPosition_, cachedScale_);
  if (wasHeld) HoldEnded.Raise(*this);
}

void FigureController::Moved() {
  if (held_) HoldMoved.Raise(*this);
}

// ---------------------------------------------------------------- the keys

void FigureController::HoldAt(engine::Vec2 point) {
  if (bricks.empty() || (held_ && !byKeys_)) return;
  keyTarget_ = ScreenPointToAnchoredPosition(point);
  if (held_) {
    GlidePosition(keyTarget_, kGlideSeconds);
    return;
  }
  held_ = true;
  byKeys_ = true;
  gameObject().SetAsLastSibling();
  pickUpEnds_ = FrameStart() + kGlideSeconds;
  Glide(keyTarget_, {1, 1});
}

void FigureController::PutBack() {
  if (!HeldByKeys()) return;
  held_ = false;
  byKeys_ = false;
  SetSeeThrough(false);
  Glide(cachedPosition_, cachedScale_);
  HoldEnded.Raise(*this);
}

void FigureController::Shake() {
  if (HeldByKeys()) ShakeStep(0);
}

void FigureController::ShakeStep(int step) {
  // Sideways and back: to the right, over to the left, home, a fifth of the
  // way to the neighbouring cell each side.
  static constexpr std::array<float, 3> kSides{1, -1, 0};
  static constexpr std::array<float, 3> kShares{0.25f, 0.5f, 0.25f};  // of kShakeSeconds
  if (step >= static_cast<int>(kSides.size())) return;
  const auto i = static_cast<std::size_t>(step);
  const float reach = engine::layout::LocalRect(gameObject()).Size().x * 0.25f * 0.2f;
  move_.Cancel();
  move_ = engine::Tween::Move(*this, gameObject(), keyTarget_ + engine::Vec2{reach * kSides[i], 0},
                              kShakeSeconds * kShares[i], engine::Ease::Linear, [this, step] { ShakeStep(step + 1); });
}

// ---------------------------------------------------------------- gliding

void FigureController::Glide(engine::Vec2 position, engine::Vec2 scale) {
  GlidePosition(position, kGlideSeconds);
  scale_.Cancel();
  scale_ = engine::Tween::Scale(*this, gameObject(), scale, kGlideSeconds);
}

void FigureController::GlidePosition(engine::Vec2 position, float seconds) {
  move_.Cancel();
  // Where the figure arrives over the board, the game shows where it would land.
  move_ = engine::Tween::Move(*this, gameObject(), position, seconds, engine::Ease::Linear, [this] { Moved(); });
}

double FigureController::FrameStart() const {
  const engine::Time& time = runtime().GetTime();
  return time.TimeSinceStart() - time.DeltaTime();
}

}  // namespace numbricks
