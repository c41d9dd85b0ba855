#include "games/lines/no_path_warning.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "games/lines/game_controller.h"

namespace numbricks {

void NoPathWarning::Start() {
  // Tied to this component, so a warning destroyed before its game is simply
  // skipped instead of being called back.
  if (auto* game = gameController.Get()) game->NoPath.Subscribe(*this, [this] { OnNoPath(); });
}

void NoPathWarning::OnNoPath() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("Play");
}

}  // namespace numbricks
