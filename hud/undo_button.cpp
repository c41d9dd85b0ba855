/*
 * Offers the undo step for the current game and keeps the button's look in line with it. A change
 * of the step or of the progress leads to UpdateLook, while a click takes the step back and
 * reloads the active scene.
 */
#include "hud/undo_button.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "progress/reopened_game.h"
#include "progress/undo_step.h"
#include "progress/user_progress.h"

namespace numbricks {

void UndoButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->Clicked.Subscribe(*this, [this] { OnClick(); });
  stepChanged_ = runtime().ClassWide<UndoStep>().Changed.Subscribe(*this, [this] { UpdateLook(); });
  // Coins spent or earned elsewhere end the step; the game on screen may change.
  progressChanged_ = UserProgress::Current(runtime()).ProgressUpdate.Subscribe(*this, [this] { UpdateLook(); });
  // Sets the look once by hand, as neither signal need have been raised yet.
  UpdateLook();
}

void UndoButton::OnDestroy() {
  stepChanged_.Disconnect();
  progressChanged_.Disconnect();
}

bool UndoButton::CanUndo() {
  UserProgress& progress = UserProgress::Current(runtime());
  return runtime().ClassWide<UndoStep>().CanUndo(progress.CurrentGameId(), progress);
}

void UndoButton::OnClick() {
  UserProgress& progress = UserProgress::Current(runtime());
  // One copy of the id serves both the undo and the request to reopen, so both name the same game.
  const std::string id = progress.CurrentGameId();
  if (!runtime().ClassWide<UndoStep>().Undo(id, progress)) return;
  // Built again on the same game, which shows the board its record now holds.
  runtime().ClassWide<ReopenedGame>().Ask(id);
  // Comes after the request, so that it is already in place when the scene is built.
  runtime().LoadScene(runtime().ActiveScene().Name());
}

void UndoButton::UpdateLook() {
  const bool available = CanUndo();
  if (auto* button = gameObject().GetComponent<engine::ui::Button>()) button->interactable = available;
  auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  // Added on the first update if the object has none; later updates find it again.
  if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
  group->alpha = available ? 1.0f : kUnavailableAlpha;
}

}  // namespace numbricks
