#pragma once
// The lines game: select a numbered brick, click an empty cell, and the brick
// travels there along the shortest free path. A connected group of at least
// bricksToMerge equal numbers gathers into the arrival cell and multiplies its
// number by bricksToMerge, cascading while new groups form; a move without a
// merge brings the previewed bricks onto random empty cells, one at a time.
// The game ends when the board is full.
//
// Moves chain through completion callbacks. isAnimating locks input while a
// merge or an arrival runs; a travelling brick does not lock it, so several
// moves may be under way at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "games/common/brick_game.h"
#include "games/common/play_sfx.h"
#include "progress/game_state.h"

namespace numbricks {

class GameController : public BrickGame {
 public:

  // Set by the game's template.
  int bricksToMerge = 4;     // smallest group that merges, and the merge factor; at least 2
  int nextBricksCount = 3;   // bricks that arrive after a move without merge
  engine::PrefabRef emptyBrickPrefab;
  engine::Ref<engine::GameObject> nextBricksParent;  // lays out the preview itself
  engine::Ref<PlaySfx> clickSfx;
  engine::Ref<PlaySfx> landingSfx;
  engine::Ref<PlaySfx> mergingSfx;

  // Raised when the selected brick cannot reach the clicked cell.
  engine::Signal<GameController> NoPath;

  std::string TypeName() const override { return "GameController"; }

  NumberedBrick* SelectedBrick() const { return currentBrick.Get(); }
  // The preview bricks in arrival order.
  const std::vector<engine::Ref<NumberedBrick>>& NextBricks() const { return nextBricks; }

  // The colour of a number: one entry of the theme's tables per power of two.
  static int ColorIndexOf(int number);

 protected:
  void Start() override;

  void OnBrickClick(Brick& brick) override;
  void ActivateCell(Coords cell) override;
  void OnEmptyBrickClick(Coords cell);
  int GetColorIndex(int number) const override { return ColorIndexOf(number); }

  void OnGameEnded() override;
  std::unique_ptr<GameState> RecordAsItStands() const override;

 private:

  // What one merge pass carries from step to step.
  struct MergePass {
    std::vector<Coords> merged;  // every cell of every group merged in the pass
    int running = 0;             // group animations still under way
    bool continuous = false;
    Callback onComplete;
  };
  using MergePassRef = std::shared_ptr<MergePass>;

  // Start-up and creation.
  void SpawnStartingBricks();
  void SpawnEmptyBrick(Coords cell);
  // The preview: the saved numbers when they are a whole preview, else new ones.
  void SpawnNextBricks(const std::vector<int>& saved = {});
  int GetRandomNumber();
  // The board and the preview it announces, into the record and the store.
  void SaveBoard();
  std::vector<int> PreviewNumbers() const;

  // The move.
  void OnArrival(Coords cell, int number, engine::Ref<NumberedBrick> brick);
  bool IsTravelling(const NumberedBrick& brick) const;

  // The merge cascade.
  void Merge(Coords cell, bool continuous, Callback onComplete);
  void Merge(const std::vector<Coords>& cells, bool continuous, Callback onComplete);
  bool StartGroup(Coords cell, const MergePassRef& pass);
  void OnGroupGathered(const MergePassRef& pass, engine::Ref<NumberedBrick> target);
  void OnMergeShown(const MergePassRef& pass, engine::Ref<NumberedBrick> target);
  void OnSettled(const MergePassRef& pass, std::vector<Coords> moved);
  void Unlock();

  // Arrivals and the end.
  void SpawnNewBricks(Callback onComplete);
  void SpawnNewBricks(std::vector<int> numbers, Callback onComplete);
  void CheckGameOver();

  engine::Ref<NumberedBrick> currentBrick;
  Coords currentBrickCoords;
  std::vector<engine::Ref<NumberedBrick>> nextBricks;
  std::shared_ptr<GameStateLines> gameState;
  // Bricks still on their way to the cell the grid shows them in.
  std::vector<engine::Ref<NumberedBrick>> travelling;
};

}  // namespace numbricks
