/*
 * Shows the stored balance at once on start, then counts to the balance read again at each
 * progress update.
 */
#include "hud/coins_counter.h"

#include "progress/user_progress.h"

namespace numbricks {

void CoinsCounter::Start() {
  TakeLabel();
  ShowAtOnce(UserProgress::Current().Coins());
  progressUpdate_ = UserProgress::Current().ProgressUpdate.Subscribe(*this, [this] { OnProgressUpdate(); });
}

void CoinsCounter::OnProgressUpdate() { CountTo(UserProgress::Current().Coins()); }

}  // namespace numbricks
