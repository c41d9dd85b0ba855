#include "shell/game_selector.h"

#include "engine/runtime.h"
#include "engine/scene.h"
#include "progress/user_progress.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"

namespace numbricks {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
  auto* c = component.Get();
  return c ? &c->gameObject() : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }

}  // namespace

void GameSelector::OnCreate() {
  // Always the second preset, whatever game ran last.
  currentGameIndex_ = 1;
  UpdateCurrentGame();
  if (auto* button = next.Get()) button->onClick.Subscribe(*this, [this] { OnNextClick(); });
  if (auto* button = previous.Get()) button->onClick.Subscribe(*this, [this] { OnPreviousClick(); });
  if (auto* purchase = monetizeButton.Get())
    purchase->PurchaseComplete.Subscribe(*this, [this] { OnGamePurchased(); });
}

void GameSelector::UpdateCurrentGame() {
  auto& scene = gameObject().GetScene();
  // The old game goes at the end of the frame, with its own clean-up and its
  // GameOver subscription.
  gameOver_.Disconnect();
  if (auto* old = currentGame_.Get()) scene.Destroy(old->gameObject());
  currentGame_.Reset();

  const int count = static_cast<int>(gamePresets.size());
  if (currentGameIndex_ >= 0 && currentGameIndex_ < count) {
    const GamePreset& preset = gamePresets[static_cast<std::size_t>(currentGameIndex_)];
    if (preset.gamePrefab) {
      engine::GameObject& root = scene.Instantiate(*preset.gamePrefab);
      root.SetName(preset.name);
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
}

void GameSelector::OnNextClick() {
  const int count = static_cast<int>(gamePresets.size());
  if (count == 0) return;
  currentGameIndex_ = (currentGameIndex_ + 1) % count;
  UpdateCurrentGame();
}

void GameSelector::OnPreviousClick() {
  const int count = static_cast<int>(gamePresets.size());
  if (count == 0) return;
  currentGameIndex_ -= 1;
  if (currentGameIndex_ < 0) currentGameIndex_ += count;
  UpdateCurrentGame();
}

void GameSelector::OnGameOver() {
  ResetTriggers();
  SetTrigger(kMiddleField);
  SetShown(fieldBlocker.Get(), true);
  SetShown(restartButton.Get(), false);
  SetShown(gameOver.Get(), true);
}

void GameSelector::MinimizeCurrentGame(bool value) {
  if (!value) {
    MaximizeCurrentGame();
    return;
  }
  SetTimeScale(0);
  ResetTriggers();
  SetTrigger(kSmallField);
  SetShown(navigation.Get(), false);
  SetShown(restartButton.Get(), false);
}

void GameSelector::MaximizeCurrentGame() {
  // Game over stays game over: the board keeps room for the view and the
  // blocker keeps taking its input.
  if (Shown(gameOver)) {
    ResetTriggers();
    SetTrigger(kMiddleField);
    SetShown(navigation.Get(), true);
    SetShown(fieldBlocker.Get(), true);
    return;
  }
  SetTimeScale(1);
  ResetTriggers();
  SetTrigger(kBigField);
  SetShown(navigation.Get(), true);
  SetShown(restartButton.Get(), true);
}

void GameSelector::OnGamePurchased() {
  if (currentGameIndex_ >= 0 && currentGameIndex_ < static_cast<int>(gamePresets.size()))
    UserProgress::Current().OnItemPurchased(gamePresets[static_cast<std::size_t>(currentGameIndex_)].name);
  UpdateCurrentGame();
}

void GameSelector::ResetTriggers() {
  auto* game = currentGame_.Get();
  auto* animator = game ? game->fieldAnimator.Get() : nullptr;
  if (!animator) return;
  for (const char* trigger : {kBigField, kMiddleField, kSmallField}) animator->ResetTrigger(trigger);
}

void GameSelector::SetTrigger(const char* trigger) {
  auto* game = currentGame_.Get();
  if (auto* animator = game ? game->fieldAnimator.Get() : nullptr) animator->SetTrigger(trigger);
}

void GameSelector::SetTimeScale(float scale) { runtime().GetTime().SetTimeScale(scale); }

}  // namespace numbricks
