/*
 * Raises the alpha of a board's CanvasGroup from 0 to 1 along an ease-out curve, frame by frame
 * until the time is up.
 */
#include "shell/board_fade_in.h"

#include "engine/animation/easing.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "progress/reduced_motion.h"

namespace numbricks {

void BoardFadeIn::Begin(engine::GameObject& root) {
  if (ReducedMotion::IsOn(root.GetScene().GetRuntime())) return;
  auto* group = root.GetComponent<engine::ui::CanvasGroup>();
  // A group the root already carries is reused; one is added only when there is none.
  if (!group) group = &root.AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  root.AddComponent<BoardFadeIn>();
}

// At 0.1 s the clamped age is 0.5, and the curve gives 1 - 0.5^3 = 0.875.
float BoardFadeIn::Shown(float age) { return engine::easing::OutCubic(engine::mathf::Clamp01(age / kSeconds)); }

void BoardFadeIn::Frame() {
  if (done_) return;
  age_ += runtime().GetTime().UnscaledDeltaTime();
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->alpha = Shown(age_);
  done_ = age_ >= kSeconds;
}

}  // namespace numbricks
