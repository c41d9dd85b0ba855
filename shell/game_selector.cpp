/*
 * Runs the carousel around one rebuild: start-up, a step and a purchase all go through
 * UpdateCurrentGame, which drops the old game, instantiates the current preset's template and
 * resets the views around it and the time scale. The current index and showing_ decide the preset;
 * stage_ decides where the game's root and the views tied to its board stand, both at a build and
 * when the stage changes. Game over and a view opened over the board rebuild nothing: they set
 * another trigger on the board's animator and show or hide the controls.
 */
#include "shell/game_selector.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "progress/reopened_game.h"
#include "progress/undo_step.h"
#include "progress/user_progress.h"
#include "shell/board_fade_in.h"
#include "shell/leaving_board.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"

namespace numbricks {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The object a component sits on, or null for an empty reference, which SetShown then ignores.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
  auto* c = component.Get();
  return c ? &c->gameObject() : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }

}  // namespace

void GameSelector::OnCreate() {
  // Every reader of a game's record reads it as the game keeps it.
  for (const GamePreset& preset : gamePresets) UserProgress::Current(runtime()).SetRecordKind(preset.name, preset.recordKind);
  currentGameIndex_ = OpeningIndex();
  // CurrentPreset returns null while this is false, so it is set before the first build; otherwise
  // no game would be instantiated.
  showing_ = true;
  UpdateCurrentGame();
  if (auto* button = next.Get()) button->Clicked.Subscribe(*this, [this] { OnNextClick(); });
  if (auto* button = previous.Get()) button->Clicked.Subscribe(*this, [this] { OnPreviousClick(); });
  if (auto* purchase = monetizeButton.Get())
    purchase->PurchaseComplete.Subscribe(*this, [this] { OnGamePurchased(); });
}

int GameSelector::OpeningIndex() {
  // A reload asked from a game opens on that game; a cold start always on the
  // second preset, whatever game ran last.
  const std::string asked = runtime().ClassWide<ReopenedGame>().Take();
  for (std::size_t i = 0; i < gamePresets.size(); ++i)
    if (!asked.empty() && gamePresets[i].name == asked) return static_cast<int>(i);
  // Also the answer when the asked name matches no preset; CurrentPreset checks the range before
  // it indexes with it.
  return 1;
}

void GameSelector::UpdateCurrentGame() {
  auto& scene = gameObject().GetScene();
  // The old game goes at the end of the frame, with its own clean-up and its
  // GameOver subscription.
  gameOver_.Disconnect();
  // The root holds the whole copy of the template, so it is the one to destroy; the controller's
  // own object goes only when no root is held.
  if (auto* old = currentRoot_.Get()) scene.Destroy(*old);
  else if (auto* game = currentGame_.Get()) scene.Destroy(game->gameObject());
  currentGame_.Reset();
  currentRoot_.Reset();

  const GamePreset* shown = CurrentPreset();
  if (shown) {
    const GamePreset& preset = *shown;
    if (preset.gamePrefab) {
      engine::GameObject& root = scene.Instantiate(*preset.gamePrefab);
      root.SetName(preset.name);
      currentRoot_ = &root;
      PlaceGameRoot();
      currentGame_ = root.GetComponentInChildren<BaseGameController>(true);
      // The game keys its record by its own object's name.
      if (auto* game = currentGame_.Get()) game->gameObject().SetName(preset.name);
    }
  }

  for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
    if (auto* toggle = toggles[static_cast<std::size_t>(i)].Get()) toggle->SetIsOn(i == currentGameIndex_);
  SetShown(gameOver.Get(), false);
  SetTimeScale(1);
  SetShown(ObjectOf(priceLabel), false);
  SetShown(ObjectOf(monetizeButton), false);
  SetShown(restartButton.Get(), true);
  SetShown(fieldBlocker.Get(), false);
  if (auto* game = currentGame_.Get()) gameOver_ = game->GameOver.Subscribe(*this, [this] { OnGameOver(); });
  if (shown) {
    // GameChanged comes last, so its subscribers find the new game built and the blocker and
    // game-over view already placed for its layout.
    PlaceBoardViews(shown->layout);
    GameChanged.Raise(*shown);
  }
}

const GamePreset* GameSelector::CurrentPreset() const {
  if (!showing_ || currentGameIndex_ < 0 || currentGameIndex_ >= static_cast<int>(gamePresets.size())) return nullptr;
  return &gamePresets[static_cast<std::size_t>(currentGameIndex_)];
}

void GameSelector::SetBoardStage(const BoardStage& stage) {
  // An unchanged stage moves nothing and raises no StageChanged.
  if (stage == stage_) return;
  stage_ = stage;
  PlaceGameRoot();
  if (const GamePreset* shown = CurrentPreset()) PlaceBoardViews(shown->layout);
  StageChanged.Raise();
}

void GameSelector::PlaceGameRoot() {
  engine::GameObject* root = currentRoot_.Get();
  if (!root) return;
  engine::RectTransform& rect = root->rect;
  if (stage_.IsIdentity()) {
    // As the template has it: spread over the whole canvas.
    rect.Stretch();
    rect.pivot = {0.5f, 0.5f};
    rect.localScale = {1, 1};
    return;
  }
  // With anchor and pivot both at the bottom-left, scaling keeps that corner on the offset, so a
  // point of the game lands where stage_.Apply puts it. At scale 0.5 and offset (400, 0), the
  // corner (1080, 1920) lands at (940, 960).
  rect.SetAnchors({0, 0});
  rect.pivot = {0, 0};
  rect.anchoredPosition = stage_.offset;
  rect.sizeDelta = stage_.size;
  rect.localScale = {stage_.scale, stage_.scale};
}

void GameSelector::PlaceBoardViews(const GameLayout& layout) {
  // Both hang from the bottom-left corner of a full-screen parent.
  if (auto* blocker = fieldBlocker.Get()) {
    // Apply scales the blocker's size as well as its place; the game-over view below gets only its
    // place from Apply and is scaled through localScale.
    const engine::Rect area = stage_.Apply(layout.fieldBlocker);
    blocker->rect.SetAnchors({0, 0});
    blocker->rect.anchoredPosition = area.Center();
    blocker->rect.sizeDelta = area.Size();
  }
  if (auto* view = gameOver.Get()) {
    view->rect.SetAnchors({0, 0});
    view->rect.anchoredPosition = stage_.Apply(layout.gameOverCard);
    view->rect.localScale = {stage_.scale, stage_.scale};
  }
}

void GameSelector::ForgetStepBack() { runtime().ClassWide<UndoStep>().Forget(); }

void GameSelector::OnNextClick() { Step(+1); }

void GameSelector::OnPreviousClick() { Step(-1); }

void GameSelector::Step(int by) {
  const int count = static_cast<int>(gamePresets.size());
  if (count == 0) return;
  ForgetStepBack();
  // The remainder of a negative number is negative in C++, hence the added count: with 5 presets,
  // a step of -1 from 0 gives -1, then 4; a step of +1 from 4 gives 0.
  currentGameIndex_ = ((currentGameIndex_ + by) % count + count) % count;
  // Pictured before the next game is built, so that it comes in over it.
  if (auto* root = currentRoot_.Get()) LeavingBoard::Begin(*root);
  UpdateCurrentGame();
  if (auto* root = currentRoot_.Get()) BoardFadeIn::Begin(*root);
}

void GameSelector::OnGameOver() {
  ResetTriggers();
  SetTrigger(BoardPoses::kMiddle);
  SetShown(fieldBlocker.Get(), true);
  SetShown(restartButton.Get(), false);
  SetShown(gameOver.Get(), true);
}

void GameSelector::MinimizeCurrentGame(bool value) {
  if (!value) {
    MaximizeCurrentGame();
    return;
  }
  // FocusPause reads this zero as the sign that the game is already held still.
  SetTimeScale(0);
  ResetTriggers();
  SetTrigger(BoardPoses::kSmall);
  SetShown(navigation.Get(), false);
  SetShown(restartButton.Get(), false);
}

void GameSelector::MaximizeCurrentGame() {
  // Game over stays game over: the board keeps room for the view and the
  // blocker keeps taking its input.
  if (Shown(gameOver)) {
    // The restart button is not brought back here; it stays hidden as OnGameOver left it.
    ResetTriggers();
    SetTrigger(BoardPoses::kMiddle);
    SetShown(navigation.Get(), true);
    SetShown(fieldBlocker.Get(), true);
    return;
  }
  SetTimeScale(1);
  ResetTriggers();
  SetTrigger(BoardPoses::kBig);
  SetShown(navigation.Get(), true);
  SetShown(restartButton.Get(), true);
}

void GameSelector::OnGamePurchased() {
  // Recorded under the preset's name before the rebuild, so the game built next starts with the
  // purchase already known.
  if (const GamePreset* preset = CurrentPreset()) UserProgress::Current(runtime()).OnItemPurchased(preset->name);
  UpdateCurrentGame();
}

void GameSelector::ResetTriggers() {
  // With no game built, or one without an animator, there is nothing to reset.
  auto* game = currentGame_.Get();
  auto* animator = game ? game->fieldAnimator.Get() : nullptr;
  if (!animator) return;
  for (const char* trigger : {BoardPoses::kBig, BoardPoses::kMiddle, BoardPoses::kSmall}) animator->ResetTrigger(trigger);
}

void GameSelector::SetTrigger(const char* trigger) {
  auto* game = currentGame_.Get();
  if (auto* animator = game ? game->fieldAnimator.Get() : nullptr) animator->SetTrigger(trigger);
}

void GameSelector::SetTimeScale(float scale) { runtime().GetTime().SetTimeScale(scale); }

}  // namespace numbricks
