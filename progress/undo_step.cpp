/*
 * Keeps one step through its stages: running after BeginMove, on offer after EndMove, used up by
 * Undo or dropped by Forget. Undo puts the kept record, scores and coins back through UserProgress
 * and sets the chance aside for TakeChance. Where a method raises Changed, it does so last, once
 * the fields agree with each other.
 */
#include "progress/undo_step.h"

#include <utility>

#include "progress/record_text.h"
#include "progress/user_progress.h"

namespace numbricks {

void UndoStep::BeginMove(const std::string& gameId, Before before) {
  // Read before it is cleared: a step on offer disappears here, while a first move takes nothing
  // away and raises nothing.
  const bool wasAvailable = ended_;
  gameId_ = gameId;
  before_ = std::move(before);
  ended_ = false;
  if (wasAvailable) Changed.Raise();
}

void UndoStep::EndMove(int coins, std::size_t ownedItems) {
  if (!before_) return;
  ended_ = true;
  coinsAfter_ = coins;
  itemsAfter_ = ownedItems;
  Changed.Raise();
}

void UndoStep::Forget() {
  const bool had = before_.has_value() || replayChance_.has_value();
  before_.reset();
  ended_ = false;
  replayChance_.reset();
  replayGameId_.clear();
  if (had) Changed.Raise();
}

bool UndoStep::CanUndo(const std::string& gameId, const UserProgress& progress) const {
  return before_ && ended_ && !gameId.empty() && gameId == gameId_ && progress.Coins() == coinsAfter_ &&
         progress.PurchasedItems().size() == itemsAfter_;
}

bool UndoStep::Undo(const std::string& gameId, UserProgress& progress) {
  if (!CanUndo(gameId, progress)) return false;
  // Emptied before the writes, because SetCoins raises ProgressUpdate and a listener that asks
  // CanUndo then must get false.
  Before before = std::move(*before_);
  before_.reset();
  ended_ = false;
  {
    SaveBatch batch = progress.BeginBatch();
    if (auto record = progress.GetGameState<GameState>(gameId); record && before.record) {
      ReadRecordJson(before.record->ToJson(), *record);
      record->SetScore(record->Score());  // the score counters follow
      progress.SaveGameState(gameId);
    }
    if (GameScores* scores = progress.Scores(gameId); scores && before.scores) {
      *scores = *before.scores;
      progress.SaveScores(gameId);
    }
    progress.SetCoins(before.coins);
  }
  replayGameId_ = gameId;
  replayChance_ = std::move(before.chance);
  Changed.Raise();
  return true;
}

std::optional<engine::Random::Snapshot> UndoStep::TakeChance(const std::string& gameId) {
  // A chance kept for another game stays where it is.
  if (!replayChance_ || gameId != replayGameId_) return std::nullopt;
  replayGameId_.clear();
  return std::exchange(replayChance_, std::nullopt);
}

}  // namespace numbricks
