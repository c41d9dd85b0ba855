/*
 * Watches the current game's state through a weak pointer and compares its top score with the one
 * remembered when following began or the score last dropped. Follow moves the subscription when
 * the current game's state changes; OnStateUpdate notices the beat once and shows the mark, either
 * lastingly or as a timed flash.
 */
#include "hud/new_best_mark.h"

#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {

bool NewBestMark::Beaten() const { return beaten_; }

void NewBestMark::Start() {
  Follow();
  UserProgress::Current(runtime()).ProgressUpdate.Subscribe(*this, [this] { Follow(); });
  if (flashFor > 0) Show(false);
}


void NewBestMark::Follow() {
  auto& progress = UserProgress::Current(runtime());
  auto found = progress.GetGameState<GameState>(progress.CurrentGameId());
  // Progress updates that leave the same state current stop here, so they do not reset beaten_ or
  // the remembered best.
  if (found == followed_.lock()) return;
  stateUpdate_.Disconnect();
  followed_ = found;
  beaten_ = false;
  if (flashFor <= 0) Show(false);
  if (!found) return;
  Remember(*found);
  if (flashFor <= 0) Show(beaten_);
  stateUpdate_ = found->StateUpdate.Subscribe(*this, [this] { OnStateUpdate(); });
}

void NewBestMark::Remember(const GameState& state) {
  lastScore_ = state.Score();
  // A game resumed with its score at the top holds the best already.
  beaten_ = state.Score() > 0 && state.Score() >= state.TopScore();
  bestBefore_ = state.TopScore();
}

void NewBestMark::OnStateUpdate() {
  auto state = followed_.lock();
  if (!state) return;
  // A score back at 0 is a new game on the same record.
  if (state->Score() < lastScore_) {
    Remember(*state);
    if (flashFor <= 0) Show(false);
    return;
  }
  lastScore_ = state->Score();
  // With 500 remembered, a top score of 500 does nothing and 501 marks the beat; beaten_ keeps
  // later rises from firing again.
  if (beaten_ || state->TopScore() <= bestBefore_) return;
  beaten_ = true;
  if (flashFor <= 0) {
    Show(true);
    return;
  }
  Show(true);
  const int flash = ++flash_;
  const double until = runtime().GetTime().UnscaledTime() + flashFor;
  StartTask([this, flash, until] {
    if (flash != flash_) return true;
    if (runtime().GetTime().UnscaledTime() < until) return false;
    Show(false);
    return true;
  });
}

void NewBestMark::Show(bool shown) {
  if (auto* object = mark.Get()) object->SetActive(shown);
}

}  // namespace numbricks
