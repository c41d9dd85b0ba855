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
  if (!group) group = &root.AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  root.AddComponent<BoardFadeIn>();
}

void BoardFadeIn::Frame() {
  if (done_) return;
  age_ += runtime().GetTime().UnscaledDeltaTime();
  const float t = engine::mathf::Clamp01(age_ / kSeconds);
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->alpha = engine::easing::OutCubic(t);
  done_ = t >= 1;
}

}  // namespace numbricks
