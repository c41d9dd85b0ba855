/*
 * Follows the current game's record through two subscriptions: a progress update picks the record,
 * and that record's own updates then drive the number.
 */
#include "hud/score_counter.h"

#include "progress/user_progress.h"

namespace numbricks {

int ScoreCounter::Value() const {
  auto state = FollowedState();
  return state ? state->Score() : 0;
}

void ScoreCounter::Start() {
  TakeLabel();
  OnProgressUpdate();
  UserProgress::Current(runtime()).ProgressUpdate.Subscribe(*this, [this] { OnProgressUpdate(); });
}


void ScoreCounter::OnProgressUpdate() {
  auto& progress = UserProgress::Current(runtime());
  auto found = progress.GetGameState<GameState>(progress.CurrentGameId());
  // Compares records, not ids. On the first call nothing is followed yet, so a found record counts
  // as switched.
  const bool switched = found != currentGameState_.lock();
  // Never two records at once: the old subscription ends before a new one.
  stateUpdate_.Disconnect();
  currentGameState_ = found;
  if (!found) return;
  OnStateUpdate(switched);
  stateUpdate_ = found->StateUpdate.Subscribe(*this, [this] { OnStateUpdate(false); });
}

void ScoreCounter::OnStateUpdate(bool switched) {
  const int value = Value();
  // With a target of 40, a value of 60 counts up and 10 shows at once.
  if (switched || value < TargetValue()) ShowAtOnce(value);
  else CountTo(value);
}

}  // namespace numbricks
