/*
 * Fades a drawn copy of the old board out by the complement of BoardFadeIn's curve, then destroys
 * the copy.
 */
#include "shell/leaving_board.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/drawn_copy.h"
#include "engine/ui/graphic.h"
#include "progress/reduced_motion.h"
#include "shell/board_fade_in.h"

namespace numbricks {

void LeavingBoard::Begin(const engine::GameObject& root) {
  if (ReducedMotion::IsOn(root.GetScene().GetRuntime())) return;
  engine::GameObject& picture = engine::ui::MakeDrawnCopy(root, kName);
  auto& leaving = picture.AddComponent<LeavingBoard>();
  // A board caught at alpha 0.5 fades from there without a jump: when Shown gives 0.875, the
  // picture stands at 0.5 * 0.125 = 0.0625.
  leaving.from_ = picture.GetComponent<engine::ui::CanvasGroup>()->alpha;
}

void LeavingBoard::Frame() {
  if (done_) return;
  age_ += runtime().GetTime().UnscaledDeltaTime();
  gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha = from_ * (1 - BoardFadeIn::Shown(age_));
  if (age_ < BoardFadeIn::kSeconds) return;
  done_ = true;
  gameObject().GetScene().Destroy(gameObject());
}

}  // namespace numbricks
