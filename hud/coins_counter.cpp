#include "hud/coins_counter.h"

#include <string>

#include "engine/game_object.h"
#include "progress/user_progress.h"

namespace numbricks {

void CoinsCounter::Start() {
  label_ = gameObject().GetComponent<engine::ui::Text>();
  OnProgressUpdate();
  progressUpdate_ = UserProgress::Current().ProgressUpdate.Subscribe(*this, [this] { OnProgressUpdate(); });
}

void CoinsCounter::OnProgressUpdate() {
  if (auto* label = label_.Get()) label->text = std::to_string(UserProgress::Current().Coins());
}

}  // namespace numbricks
