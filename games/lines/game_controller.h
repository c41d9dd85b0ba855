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

#include "board/base_game_controller.h"
#include "common/coords.h"
#include "board/numbered_brick.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/prefab.h"
#include "progress/game_state.h"

namespace numbricks {

class PlaySfx;

class GameController : public BaseGameController {
 public:
  using Callback = std::function<void()>;

  // Set by the game's template.
  int bricksToMerge = 4;     // smallest group that merges, and the merge factor; at least 2
  int nextBricksCount = 3;   // bricks that arrive after a move without merge
  engine::PrefabRef emptyBrickPrefab;
  engine::Ref<engine::GameObject> nextBricksParent;  // lays out the preview itself
  engine::Ref<PlaySfx> clickSfx;
  engine::Ref<PlaySfx> landingSfx;
  engine::Ref<PlaySfx> mergingSfx;

  // Raised when the selected brick cannot reach the clicked cell.
  engine::Event<> NoPath;

  std::string TypeName() const override { return "GameController"; }

  // What the board shows, for the HUD, the scene dump and tests.
  NumberedBrick* BrickAt(Coords cell) const { return field.Contains(cell) ? field.At(cell).Get() : nullptr; }
  NumberedBrick* SelectedBrick() const { return currentBrick.Get(); }
  // The preview bricks in arrival order.
  const std::vector<engine::Ref<NumberedBrick>>& NextBricks() const { return nextBricks; }
  bool IsAnimating() const { return isAnimating; }
  bool IsOver() const { return isOver; }

 protected:
  void Start() override;

  void OnNumberedBrickClick(Brick& brick);
  void OnEmptyBrickClick(Coords cell);

 private:
  // One brick of a merging group on its way to the merge cell.
  struct BrickPath {
    engine::Ref<NumberedBrick> brick;
    std::vector<Coords> path;  // next cell first, the merge cell last
  };
  using BrickPaths = std::shared_ptr<std::vector<BrickPath>>;
  using SettleCallback = std::function<void(std::vector<Coords>)>;

  // What one merge pass carries from step to step.
  struct MergePass {
    std::vector<Coords> merged;  // every cell of every group merged in the pass
    int running = 0;             // group animations still under way
    bool continuous = false;
    Callback onComplete;
  };
  using MergePassRef = std::shared_ptr<MergePass>;

  // Start-up, saving and creation.
  std::string Id() const { return gameObject().Name(); }
  bool LoadGame();
  void SaveGame();
  void SpawnStartingBricks();
  NumberedBrick* Spawn(Coords cell, int number);
  void SpawnEmptyBrick(Coords cell);
  void SpawnNextBricks();
  int GetRandomNumber();
  static int GetColorIndex(int number);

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
  void AnimateMerge(BrickPaths paths, Callback onComplete);
  void Normalize(SettleCallback callback);
  void DropCoin(const NumberedBrick& at);
  void Unlock();

  // Arrivals and the end.
  void SpawnNewBricks(Callback onComplete);
  void SpawnNewBricks(std::vector<int> numbers, Callback onComplete);
  void CheckGameOver();

  static void Play(const engine::Ref<PlaySfx>& sfx);

  engine::Ref<NumberedBrick> currentBrick;
  Coords currentBrickCoords;
  std::vector<engine::Ref<NumberedBrick>> nextBricks;
  bool isAnimating = false;
  std::shared_ptr<GameState> gameState;
  // Bricks still on their way to the cell the grid shows them in.
  std::vector<engine::Ref<NumberedBrick>> travelling;
  // Once the board filled up: input stays locked and the finished record is
  // never overwritten by a chain that was still running.
  bool isOver = false;
};

}  // namespace numbricks
