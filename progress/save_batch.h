#pragma once
// A scope whose progress writes reach the store together.
//
// While a batch is open, every write of the progress record and of the game
// records (UserProgress::Save, SaveGameState, and the setters that save:
// SetCoins, OnItemPurchased, ...) is collected instead of written; when the
// last open batch ends, everything collected is written in one transaction.
// A killed process therefore leaves the store as it was before the batch or
// as it is after it, never in between. Batches nest: an inner one joins the
// outer, and only the outermost end writes. A write made while a batch is
// open joins it, whoever makes it.
//
// Nothing else waits: the records change at once in memory and their events
// (ProgressUpdate, StateUpdate) are raised at once, so the screen follows
// the move; only the store lags until the batch ends.
//
// A game groups one move:
//
//     moveBatch = UserProgress::Current(runtime()).BeginBatch();   // the move starts
//     ...  progress.SetCoins(progress.Coins() + 1);       // a merge drops a coin
//     ...  state->SetField(cells); progress.SaveGameState(id);
//     moveBatch.End();                                     // the move is over
//
// and at game over the emptied field goes in the same batch as the move's
// last score and coins. A batch may be kept as a member across frames, for
// a move that takes several animations; it ends by itself when destroyed.
// It holds the progress record weakly: a batch that outlives the runtime
// ends without writing.

#include <memory>

namespace numbricks {

class ProgressWriter;

class SaveBatch {
 public:
  // A batch that is not open; End does nothing.
  SaveBatch() = default;
  SaveBatch(SaveBatch&& other) noexcept = default;
  // Ends the batch held so far, then takes the other's place. A batch begun
  // while the held one was open has joined it: `held = BeginBatch()` keeps
  // one batch open throughout.
  SaveBatch& operator=(SaveBatch&& other) noexcept;
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
  ~SaveBatch() { End(); }

  // Ends the batch now (writing when it is the outermost one); once ended,
  // or for a batch that was never open, it does nothing.
  void End();
  bool IsOpen() const { return !writer_.expired(); }

 private:
  friend class ProgressWriter;
  explicit SaveBatch(std::weak_ptr<ProgressWriter> writer) : writer_(std::move(writer)) {}

  std::weak_ptr<ProgressWriter> writer_;
};

}  // namespace numbricks
