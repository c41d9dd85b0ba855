#include "games/blocks/figure_controller.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/ui/graphic.h"

namespace numbricks {

void FigureController::OnCreate() {
  cachedPosition_ = rectTransform().anchoredPosition;
  cachedScale_ = rectTransform().localScale;
  glideTarget_ = cachedPosition_;
}

void FigureController::ResetPosition() {
  ++glide_;
  gliding_ = false;
  rectTransform().anchoredPosition = glideTarget_ = cachedPosition_;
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
  auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
  group->alpha = dimmed ? dimmedAlpha : 1.0f;
}

// ---------------------------------------------------------------- the pointer

void FigureController::OnPointerDown(const engine::ui::PointerEventData& data) {
  // An empty slot has nothing to lift.
  if (bricks.empty()) return;
  held_ = true;
  // Over the other slots and the board while it travels.
  gameObject().SetAsLastSibling();
  glideTarget_ = ScreenPointToAnchoredPosition(data.position);
  Glide({1, 1});
}

void FigureController::OnBeginDrag(const engine::ui::PointerEventData& data) { Follow(data.position); }

void FigureController::OnDrag(const engine::ui::PointerEventData& data) { Follow(data.position); }

void FigureController::Follow(engine::Vec2 point) {
  if (!held_) return;
  glideTarget_ = ScreenPointToAnchoredPosition(point);
  // The pick-up glide is heading for the pointer already and gets there in
  // its own time; afterwards the figure sticks to the pointer.
  if (gliding_) return;
  rectTransform().anchoredPosition = glideTarget_;
  Moved();
}

void FigureController::OnPointerUp(const engine::ui::PointerEventData&) {
  const bool wasHeld = held_;
  held_ = false;
  if (!bricks.empty()) PointerUp.Raise(*this);
  glideTarget_ = cachedPosition_;
  Glide(cachedScale_);
  if (wasHeld) HoldEnded.Raise(*this);
}

void FigureController::Moved() {
  if (held_) HoldMoved.Raise(*this);
}

// ---------------------------------------------------------------- gliding

void FigureController::Glide(engine::Vec2 scale) {
  const int run = ++glide_;
  gliding_ = true;
  const engine::Vec2 fromPosition = rectTransform().anchoredPosition;
  const engine::Vec2 fromScale = rectTransform().localScale;
  auto elapsed = std::make_shared<float>(0.0f);
  const engine::Time& time = runtime().GetTime();
  StartTask([this, run, fromPosition, fromScale, scale, elapsed, &time] {
    if (run != glide_) return true;
    *elapsed += time.DeltaTime();
    const float t = std::min(1.0f, *elapsed / kGlideSeconds);
    engine::RectTransform& rect = rectTransform();
    rect.anchoredPosition = engine::Vec2::Lerp(fromPosition, glideTarget_, t);
    rect.localScale = engine::Vec2::Lerp(fromScale, scale, t);
    if (t >= 1) gliding_ = false;
    Moved();
    return t >= 1;
  });
}

}  // namespace numbricks
