/*
 * Shows the stored balance at once on start, then counts to the current balance on each progress
 * update.
 */
#include "hud/coins_counter.h"

#include "progress/user_progress.h"

namespace numbricks {

void CoinsCounter::Start() {
  TakeLabel();
  ShowAtOnce(UserProgress::Current(runtime()).Coins());
  UserProgress::Current(runtime()).ProgressUpdate.Subscribe(*this, [this] { OnProgressUpdate(); });
}

void CoinsCounter::OnProgressUpdate() { CountTo(UserProgress::Current(runtime()).Coins()); }

}  // namespace numbricks
