#pragma once
// The block-placement game: a row of slots offers figures of one to four
// bricks, each turned by a quarter turn and painted one colour. The player
// drags a figure onto the board; when every brick comes to rest over a free
// cell the figure lands there, otherwise it glides back to its slot. After
// every landing each full row and each full column clears, all in one pass
// (a cell where a full row meets a full column clears once). When every slot
// is empty a new set is dealt; the game ends when no waiting figure fits
// anywhere on the board.
//
// Score: one point per brick placed and one per brick cleared. Coins: each
// landing drops one with coinProbability. There is no busy flag: a figure may
// land while cleared bricks still play their animation, their cells are free.
//
// While a figure is held over the board, the board shows where it would land
// and which lines it would clear; a figure that fits nowhere is dimmed.

#include <optional>
#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/prefab.h"
#include "games/blocks/figure_controller.h"
#include "games/blocks/figure_footprint.h"
#include "games/blocks/landing_preview.h"
#include "games/common/brick_game.h"
#include "games/common/play_sfx.h"
#include "progress/game_state.h"

namespace numbricks {

class GameControllerBlocks : public BrickGame {
 public:
  static constexpr int kStartingBricks = 9;
  static constexpr int kColors = 6;

  // Set by the game's template.
  engine::PrefabRef emptyBrickPrefab;
  std::vector<engine::Ref<FigureController>> figureControllers;  // slot order is the saved order
  engine::Ref<PlaySfx> landingSfx;
  engine::Ref<PlaySfx> mergingSfx;
  engine::Ref<LandingPreview> landingPreview;  // may be none

  std::string TypeName() const override { return "GameControllerBlocks"; }

  // Per slot: the catalogue index of its figure, -1 once it has landed; and
  // its rotation in degrees.
  const std::vector<int>& Figures() const { return figures; }
  const std::vector<float>& FigureRotations() const { return figureRotations; }
  // The cells the slot's figure covers in its current turn (empty for an empty slot).
  const FigureFootprint& Footprint(int slot) const;

  // Whether the slot's figure fits with the lower-left corner of its
  // bounding box on cell (x, y).
  bool IsCanPlaceFigure(int x, int y, const FigureController& slot) const;
  // Whether it fits anywhere on the board.
  bool FitsAnywhere(const FigureController& slot) const;
  // The cell the lower-left corner of the figure's bounding box takes when it
  // is let go where it is now; none while the slot holds no figure.
  std::optional<Coords> LandingCell(const FigureController& slot) const;
  // The canvas point at which a held figure of the slot lands on cell: what
  // a player's pointer does, for bots and tests.
  std::optional<engine::Vec2> PointerForCell(int slot, Coords cell) const;

  // One move: lands the slot's figure with the lower-left corner of its
  // bounding box on corner. A drop of the pointer and the keys' Return both
  // come here. False, and nothing changed, when it does not fit there.
  bool PlaceFigure(FigureController& slot, Coords corner);
  // Shows where the slot's figure would land with its corner on corner and
  // which lines it would clear; nothing where it does not fit.
  void ShowPreview(const FigureController& slot, Coords corner);
  void HidePreview();

 protected:
  void Start() override;
  // Bricks of this game carry no number; their colour is the figure's.
  int GetColorIndex(int) const override { return 0; }

 private:
  // Start-up and dealing.
  bool LoadGame();
  void SaveGame();
  // The board as the record stores it: 1 for a brick.
  std::vector<int> OccupiedCells() const;
  std::unique_ptr<GameState> RecordAsItStands() const override;
  void SpawnStartingBricks();
  NumberedBrick* Spawn(Coords cell);
  void SpawnEmptyBrick(Coords cell);
  void SpawnNewFigures();
  void SpawnFigure(int slot, int figure, float rotation);
  NumberedBrick* MakeBrick(engine::GameObject& parent, int colorIndex);
  int RandomColor();

  // One move.
  void FigureOnPointerUp(FigureController& slot);
  // Clears every full row and column; the number of bricks cleared.
  int CheckLines();
  void CheckGameOver();
  bool AllSlotsEmpty() const;
  void UpdateDimming();
  int SlotIndex(const FigureController& slot) const;

  // The preview of a held figure.
  void OnHoldMoved(FigureController& slot);
  // The cells of every row and column that would be full once cells are
  // filled too, each once: columns first, then rows.
  std::vector<Coords> FullLines(const std::vector<Coords>& cells) const;

  bool IsFree(Coords cell) const { return field.Contains(cell) && !field.At(cell); }

  std::vector<int> figures;
  std::vector<float> figureRotations;
  std::vector<FigureFootprint> footprints_;  // per slot, matching its bricks
  std::shared_ptr<GameStateBlocks> gameState;
};

}  // namespace numbricks
