#include "hud/score_counter.h"

#include "engine/game_object.h"
#include "progress/user_progress.h"

namespace numbricks {

int ScoreCounter::Value() const {
  auto state = FollowedState();
  return state ? state->Score() : 0;
}

void ScoreCounter::Start() {
  label_ = gameObject().GetComponent<engine::ui::Text>();
  OnProgressUpdate();
  progressUpdate_ = UserProgress::Current().ProgressUpdate.Subscribe(*this, [this] { OnProgressUpdate(); });
}

void ScoreCounter::OnDestroy() {
  progressUpdate_.Disconnect();
  stateUpdate_.Disconnect();
}

void ScoreCounter::OnProgressUpdate() {
  auto& progress = UserProgress::Current();
  auto found = progress.GetGameState<GameState>(progress.CurrentGameId());
  // Never two records at once: the old subscription ends before a new one.
  stateUpdate_.Disconnect();
  currentGameState_ = found;
  if (!found) return;
  OnStateUpdate();
  stateUpdate_ = found->StateUpdate.Subscribe(*this, [this] { OnStateUpdate(); });
}

void ScoreCounter::OnStateUpdate() {
  if (auto* label = label_.Get()) label->text = std::to_string(Value());
}

}  // namespace numbricks
