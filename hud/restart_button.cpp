#include "hud/restart_button.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "progress/reopened_game.h"
#include "progress/save_batch.h"
#include "progress/score_keeper.h"
#include "progress/undo_step.h"
#include "progress/user_progress.h"

namespace numbricks {

void RestartButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->Clicked.Subscribe(*this, [this] { OnClick(); });
}

void RestartButton::OnClick() {
  auto& progress = UserProgress::Current(runtime());
  const std::string id = progress.CurrentGameId();
  {
    // The board given up and what its scores count of it go together.
    SaveBatch restart = progress.BeginBatch();
    // Without a record there is no board to empty; saving and reloading still run.
    if (auto state = progress.GetGameState<GameState>(id)) {
      const std::vector<int> board = state->GetField();
      const int largest = board.empty() ? 0 : *std::max_element(board.begin(), board.end());
      runtime().ClassWide<ScoreKeeper>().GiveUp(id, state->Score(), largest);
      state->SetField({});
    }
    progress.SaveGameState(id);
    progress.Save();
  }
  // A new game has no step back into the old one.
  runtime().ClassWide<UndoStep>().Forget();
  runtime().ClassWide<ReopenedGame>().Ask(id);
  runtime().LoadScene(runtime().ActiveScene().Name());
}

}  // namespace numbricks
