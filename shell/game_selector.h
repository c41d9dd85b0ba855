#pragma once
// The carousel that shows one game at a time: it builds the game of the
// current preset from its template, steps to the next or previous game with
// wrap-around, shows the game-over view when the game has no move left, and
// shrinks or restores the board while another view covers it.
//
// A cold start opens on the preset at index 1, whichever game ran last; a
// reload asked from a game (a restart) opens on that game again. Every
// game is playable whatever its price: the price label and the purchase
// button stay hidden. The field blocker and the game-over view are placed
// where the shown game's layout says, on the board stage the screen gives
// the games (the whole canvas in portrait, a column of it in landscape).

#include <vector>

#include "board/base_game_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/board_stage.h"
#include "shell/game_preset.h"

namespace numbricks {

class PriceLabel;
class MonetizeButton;

class GameSelector : public engine::Component {
 public:
  // Set in the scene.
  std::vector<GamePreset> gamePresets;  // carousel order; at least two
  engine::Ref<engine::GameObject> navigation;
  engine::Ref<engine::GameObject> fieldBlocker;
  engine::Ref<engine::ui::Button> next;
  engine::Ref<engine::ui::Button> previous;
  std::vector<engine::Ref<engine::ui::Toggle>> toggles;  // page indicator
  engine::Ref<engine::GameObject> restartButton;
  engine::Ref<PriceLabel> priceLabel;
  engine::Ref<MonetizeButton> monetizeButton;
  engine::Ref<engine::GameObject> gameOver;

  // Raised with the preset of the game now shown, after every switch; the
  // views placed around the board follow it.
  engine::Signal<GameSelector, const GamePreset&> GameChanged;
  // Raised after the board stage moved and the game and its views followed.
  engine::Signal<GameSelector> StageChanged;

  // Where the games' portrait canvas stands on the screen; the game shown and
  // its views move there at once, every later game is built there.
  void SetBoardStage(const BoardStage& stage);
  const BoardStage& Stage() const { return stage_; }

  // true shrinks and pauses the current game, false restores it; the scene
  // binds it to the on/off event of a view opened over the board.
  void MinimizeCurrentGame(bool value);

  int CurrentGameIndex() const { return currentGameIndex_; }
  BaseGameController* CurrentGame() const { return currentGame_.Get(); }
  // The preset shown; none before the first game is built.
  const GamePreset* CurrentPreset() const;

  void OnNextClick();
  void OnPreviousClick();
  void OnGamePurchased();
  void OnGameOver();

  std::string TypeName() const override { return "GameSelector"; }

 protected:
  void OnCreate() override;

 private:
  // The index the carousel opens on; takes the game a reload was asked from.
  int OpeningIndex();
  // To the preset by places on, with wrap-around: the board shown leaves as
  // the next one comes in.
  void Step(int by);
  void UpdateCurrentGame();
  void PlaceBoardViews(const GameLayout& layout);
  void PlaceGameRoot();
  void MaximizeCurrentGame();
  // A switch to another game ends the step back into the last one.
  void ForgetStepBack();
  // Clears all three triggers, so that exactly one is pending after a set.
  void ResetTriggers();
  void SetTrigger(const char* trigger);
  void SetTimeScale(float scale);

  int currentGameIndex_ = 0;
  bool showing_ = false;  // from the first game built on
  engine::Ref<BaseGameController> currentGame_;
  engine::Ref<engine::GameObject> currentRoot_;  // the copy of the template, which the stage places
  BoardStage stage_;
  // Ended as soon as the game is replaced: a game on its way out may still
  // finish a move in the frame it is replaced, and its game over must not
  // cover the new game.
  engine::ScopedConnection gameOver_;
};

}  // namespace numbricks
