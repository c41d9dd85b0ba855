#pragma once
// The falling-bricks game: one numbered brick at a time falls down the board,
// one row per step. The player steps it sideways, sends it to a touched
// column or drops it. One step after it comes to rest it lands and merges
// with the equal bricks around it; merging cascades while new groups form.
// Then the previewed brick enters at the top of the middle column, and the
// game ends when that cell is taken.
//
// Commands come from the input controllers of the same run (InputCommands).
// isAnimating locks the board while a landing and its cascade run, and at
// the end. Every fall step and every new brick is saved, so a restart
// resumes with the same brick in the same cell and the same preview.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "games/common/brick_game.h"
#include "games/common/play_sfx.h"
#include "progress/game_state.h"

namespace numbricks {

class GameControllerFallingBricks : public BrickGame {
 public:
  // Every number is a power of two from 2 up; merging stops at the largest
  // an int holds, instead of a saturated value no merge makes.
  static constexpr int kLargestNumber = 1 << 30;
  static bool IsBrickNumber(int number);

  // Set by the game's template.
  float speed = 1;        // rows per second while the brick falls on its own
  float fallSpeed = 20;   // rows per second while it drops
  engine::Ref<engine::GameObject> nextBrickPoint;  // the preview is centred on it
  engine::Ref<engine::GameObject> columnsParent;   // the column strips, over the board's rectangle
  engine::PrefabRef columnPrefab;                  // one column strip
  bool spawnColumns = true;
  engine::Ref<PlaySfx> landingSfx;
  engine::Ref<PlaySfx> mergingSfx;
  // The faint copy of the falling brick in the cell where it would land;
  // 0 shows none.
  float ghostAlpha = 0.3f;

  std::string TypeName() const override { return "GameControllerFallingBricks"; }
  engine::FrameNeed NeedsFrames() const override;

  // What the board shows, for the scene dump and tests.
  Coords CurrentBrickCell() const { return currentBrick; }
  Coords SpawnCell() const { return {bricksCount.x / 2, bricksCount.y - 1}; }
  NumberedBrick* NextBrick() const { return nextBrick.Get(); }
  NumberedBrick* Ghost() const { return ghost.Get(); }
  // The cell the ghost shows, none while it is hidden.
  std::optional<Coords> GhostCell() const;
  bool IsFalling() const { return isFalling; }
  bool IsDropArmed() const { return isMoved; }

  // The command handlers, subscribed at start.
  void OnLeft();
  void OnRight();
  void OnDown();
  void OnTapMove(int column);
  void OnPress();
  void OnRelease();

  // The colour of a number: one entry of the theme's tables per power of
  // two, from 2 (the smallest brick) on.
  static int ColorIndexOf(int number);

 protected:
  void Start() override;
  // The fall timer.
  void Frame() override;
  // log2(number) - 1: 2 -> 0, 4 -> 1, 8 -> 2.
  int GetColorIndex(int number) const override { return ColorIndexOf(number); }

  // The preview and the ghost go: no brick is coming.
  void OnGameEnded() override;

 private:
  // One pass of the merge cascade: every group found around the pass's
  // cells, their targets and sizes, and how many are still travelling.
  struct MergeGroup {
    engine::Ref<NumberedBrick> target;
    int size = 0;
  };
  struct MergePass {
    std::vector<Coords> merged;
    std::vector<MergeGroup> groups;
    int animationsLeft = 0;
    std::size_t lastArrived = 0;  // the group whose arrival ends the travel
    Callback onComplete;
  };
  using MergePassRef = std::shared_ptr<MergePass>;

  // Setting it also disarms the drop.
  void SetAnimating(bool value);
  bool Paused() const;

  // Start-up.
  void SpawnColumns();
  void SpawnNextBrick();
  void SpawnGhost();
  void SpawnStartingBricks();
  bool LoadGame();
  // Empties cells of the saved board whose number no merge makes.
  void RefuseImpossibleNumbers();
  // Which brick falls after a load: the saved cell when it fits the board,
  // else the one brick in the air; several in the air settle first.
  void ResumeFallingBrick(Coords saved);
  void SettleLoadedBoard();
  int GetRandomNumber();
  void SetNextNumber(int number);

  // The falling brick.
  void MoveDown();
  void Move(int column);
  void PlaceCurrent(NumberedBrick& brick, Coords cell);
  void OnLanded();
  void AfterMerge();
  void SaveGame();
  void UpdateGhost();

  // The merge cascade.
  void Merge(std::vector<Coords> cells, Callback onComplete);
  void OnGroupArrived(const MergePassRef& pass, std::size_t group);
  void ReleaseGroup(const MergePassRef& pass);
  void UpgradeGroups(const MergePassRef& pass);
  void OnMergeShown(const MergePassRef& pass, std::size_t group);

  engine::Ref<NumberedBrick> nextBrick;
  engine::Ref<NumberedBrick> ghost;
  int nextNumber = 0;  // what the preview shows
  Coords currentBrick;
  Coords ghostCell;
  float timeSinceMoveDown = 0;
  bool isFalling = false;
  // The drop is armed. Every brick enters armed, so Down drops it at once;
  // Left, Right and Move arm it too.
  bool isMoved = false;
  // Counts the bricks that entered, so that a press knows its own brick.
  int brickSerial = 0;
  // The brick the pointer's press belongs to: the one falling when it was
  // made, or the one a slide on the strips has steered since. Its release
  // drops only that brick; none while no press is held.
  std::optional<int> pressedBrick;
  std::shared_ptr<GameStateFallingBricks> gameState;
};

// The factor of a merge of n bricks: the power of two nearest to n; a size
// halfway between two powers (3, 6, 12, ...) takes the larger one.
int MergeMultiplier(int groupSize);

}  // namespace numbricks
