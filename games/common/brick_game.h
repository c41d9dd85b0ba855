#pragma once
// The machinery every brick game shares, on top of the board base: the game's
// saved record (fetched or created under the game's id), the board saved and
// loaded in the x·H + y encoding, bricks spawned onto the board, the merge
// travel (every brick of a group covers one cell per step in one continuous
// motion, the longest path first, and all arrive in the same final step),
// gravity, the coin roll with its "CoinVFX" effect, and the end of the game,
// which happens once.
//
// A game derives from it, keeps its own rules and calls these steps; the
// completion callbacks of the steps never run once the game is destroyed,
// because every timed step runs on the game's bricks or on the game itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/base_game_controller.h"
#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/object.h"
#include "games/common/play_sfx.h"
#include "progress/game_state.h"
#include "progress/save_batch.h"
#include "progress/user_progress.h"

namespace numbricks {

class BrickGame : public BaseGameController {
 public:
  using Callback = std::function<void()>;
  // Receives the cells that bricks fell into, in scan order.
  using SettleCallback = std::function<void(std::vector<Coords>)>;

  // One brick of a merging group on its way to the group's target cell.
  struct BrickPath {
    engine::Ref<NumberedBrick> brick;
    std::vector<Coords> path;  // next cell first, the target cell last
  };
  using BrickPaths = std::shared_ptr<std::vector<BrickPath>>;

  // What the board shows, for the HUD, the scene dump and tests.
  NumberedBrick* BrickAt(Coords cell) const { return field.Contains(cell) ? field.At(cell).Get() : nullptr; }
  bool IsAnimating() const { return isAnimating; }
  bool IsOver() const { return isOver; }
  // The display position of a cell on the board, as bricks are placed.
  engine::Vec2 CellPosition(Coords cell) const {
    return GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
  }
  // Acts on a cell as a click on what it shows would (the keyboard cursor).
  virtual void ActivateCell(Coords) {}

  std::string TypeName() const override { return "BrickGame"; }

 protected:
  // The record under this game's id, of kind T: the stored one, or a new one
  // registered with the progress store. Then the game becomes the current one.
  template <class T>
  std::shared_ptr<T> FetchRecord();
  // The game's id: its object's name, which the carousel sets.
  std::string Id() const { return gameObject().Name(); }

  // Bricks are spawned by number, coloured by the game's own rule.
  virtual int GetColorIndex(int number) const = 0;
  // Every spawned brick reports its clicks here.
  virtual void OnBrickClick(Brick&) {}

  // The board as the record stores it; 0 for an empty cell.
  std::vector<int> EncodeField() const;
  // The largest number on the board, 0 when it is empty: what the scores
  // keep of a game's progress.
  int LargestOnBoard() const;
  // Spawns the stored board; false (and nothing spawned) when the record
  // holds no board of this size.
  bool LoadField();
  // Writes the board into the record and the record to the store. A finished
  // game's record stays as the end left it.
  void SaveField();
  // One move, one transaction: everything a move changes in the saves (its
  // board, score, coins, the emptied board at the end) reaches the store
  // together when the move ends, so a killed game holds the state before the
  // move or after it. Moves may overlap; the saves go when the last one ends.
  // A game destroyed before its moves end (a switch to another game, a
  // restart) takes them back: its record and the coins they dropped return
  // to where they stood, in memory and in the store, as a kill would leave
  // them, so no score or coin outlives the board it was earned on.
  void BeginMove();
  void EndMove();
  // The record as the game would save it now (its board as it stands): what
  // a step back returns to. A game that keeps more than the board in its
  // record sets that too.
  virtual std::unique_ptr<GameState> RecordAsItStands() const;
  // Ends the game once: locks input, empties the record's board, saves it,
  // clears what announces the next move (OnGameEnded) and raises GameOver.
  // Later calls do nothing.
  void EndGame();
  // What a game shows of its next move (a preview, a next brick) goes here:
  // the finished board stays, nothing promises a move that will not come.
  virtual void OnGameEnded() {}

  // A copy of the brick template at cell, in the grid; none without a template.
  NumberedBrick* SpawnBrick(Coords cell, int number);
  // Gives a brick a new number and the colour that goes with it.
  void Renumber(NumberedBrick& brick, int number) const;
  // The cell whose grid entry is brick, if any (x outer, y inner).
  std::optional<Coords> FindCell(const NumberedBrick& brick) const;
  // The connected group of bricks with the number at cell, cell first; none
  // for an empty cell.
  std::vector<Coords> GroupAt(Coords cell) const;
  // The connected group of bricks with the number at cell. With at least
  // minSize members it leaves the grid (the target stays) and its paths to
  // cell are returned; otherwise nothing changes and none is returned.
  std::optional<BrickPaths> TakeGroup(Coords cell, int minSize, std::vector<Coords>* members = nullptr);
  // The travel of one group into its target cell: one step of the bricks'
  // travel time per cell of the longest path, each brick setting off when the
  // longest is down to its own length and gliding through its cells. The
  // travelling bricks are destroyed on arrival, then onComplete runs, once.
  void AnimateMerge(BrickPaths paths, Callback onComplete);
  // Gravity: every column packed toward row 0 in its order. All movers land
  // together; the first one in scan order plays landingSfx and completes.
  void Normalize(const engine::Ref<PlaySfx>& landingSfx, SettleCallback onComplete);
  // One coin roll of a merge: below coinProbability the player gets a coin
  // and the "CoinVFX" effect plays at the brick.
  void RollCoin(const NumberedBrick& at);
  // Shows "+points" rising from the brick (the "ScoreGain" effect).
  void ShowScoreGain(const NumberedBrick& at, int points);
  static void Play(const engine::Ref<PlaySfx>& sfx);

  bool isAnimating = false;
  // Once the game is over, input stays locked and nothing is saved or raised again.
  bool isOver = false;

  // A game that overrides it calls it too: it takes back a move under way.
  void OnDestroy() override;

 private:
  void TakeBackMove();

  std::shared_ptr<GameState> record_;
  int movesUnderWay_ = 0;
  SaveBatch moveBatch_;
  // The record as the moves under way found it (a copy: it is read back
  // only if the game goes before its moves end), and the coins they dropped.
  std::unique_ptr<GameState> recordBeforeMove_;
  int coinsThisMove_ = 0;
};

template <class T>
std::shared_ptr<T> BrickGame::FetchRecord() {
  UserProgress& progress = UserProgress::Current(runtime());
  const std::string id = Id();
  std::shared_ptr<T> record = progress.GetGameState<T>(id);
  if (!record) {
    record = std::make_shared<T>();
    progress.SetGameState(id, record);
  }
  record_ = record;
  progress.SetCurrentGameId(id);
  return record;
}

}  // namespace numbricks
