/*
 * Runs a blocks game over three things that must agree: the grid of landed bricks, the slots with
 * their waiting figures, and the saved record. Start builds the grid, restores or deals, then
 * tests for the end. After that the slots' events drive it: a moving hold goes through LandingCell
 * to ShowPreview, and a release through LandingCell to PlaceFigure, which fills the grid, clears
 * lines, deals if the slots are empty, saves and tests for the end, in that order. figures,
 * figureRotations and footprints_ run parallel to figureControllers, by slot index.
 */
#include "games/blocks/game_controller_blocks.h"

#include <utility>

#include "common/saturating.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/blocks/block_figures.h"
#include "progress/save_batch.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

Coords Plus(Coords a, Coords b) { return {a.x + b.x, a.y + b.y}; }

const FigureFootprint& NoFootprint() {
  static const FigureFootprint kNone;
  return kNone;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void GameControllerBlocks::Start() {
  field = Grid<engine::Ref<NumberedBrick>>(bricksCount);
  // The tiles come first, so every brick draws over them.
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) SpawnEmptyBrick({x, y});

  gameState = FetchRecord<GameStateBlocks>();
  // Sized before LoadGame or a deal runs, because SpawnFigure writes footprints_ by slot index and
  // does not grow it.
  footprints_.assign(figureControllers.size(), {});
  for (const auto& ref : figureControllers) {
    FigureController* slot = ref.Get();
    if (!slot) continue;
    slot->PointerUp.Subscribe(*this, [this](FigureController& s) { FigureOnPointerUp(s); });
    slot->HoldMoved.Subscribe(*this, [this](FigureController& s) { OnHoldMoved(s); });
    slot->HoldEnded.Subscribe(*this, [this](FigureController&) { HidePreview(); });
  }

  // A fresh game is first saved when its first figure lands.
  if (!LoadGame()) {
    gameState->SetScore(0);
    SpawnNewFigures();
    SpawnStartingBricks();
  }
  CheckGameOver();
}

// Returns false with nothing spawned, so Start can deal onto an empty grid. The length test also
// turns away the empty field that EndGame stores for a finished game.
bool GameControllerBlocks::LoadGame() {
  const int width = field.Width();
  const int height = field.Height();
  const std::vector<int> board = gameState->GetField();
  if (board.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
  // The record is judged as a whole before anything of it is restored.
  std::vector<int> savedFigures = gameState->GetFigures();
  std::vector<float> savedRotations = gameState->GetFigureRotations();
  if (savedFigures.size() != figureControllers.size() || savedRotations.size() != savedFigures.size()) return false;
  for (std::size_t i = 0; i < savedFigures.size(); ++i)
    if (!GameStateBlocks::IsFigure(savedFigures[i]) || !QuarterTurns(savedRotations[i])) return false;

  // Stored column by column: on a board 10 high, cell (2, 3) is entry 2 * 10 + 3 = 23, the order
  // OccupiedCells writes. Colours are not stored, so Spawn draws new ones.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (board[static_cast<std::size_t>(x * height + y)] > 0) Spawn({x, y});
  figures = std::move(savedFigures);
  figureRotations = std::move(savedRotations);
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i] >= 0) SpawnFigure(static_cast<int>(i), figures[i], figureRotations[i]);
  // A record with every slot empty was written by no move of this game; deal
  // rather than leave the player nothing to play.
  if (AllSlotsEmpty()) SpawnNewFigures();
  return true;
}

std::vector<int> GameControllerBlocks::OccupiedCells() const {
  const int height = field.Height();
  std::vector<int> occupied(static_cast<std::size_t>(field.Width()) * static_cast<std::size_t>(height), 0);
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < height; ++y)
      if (field[x][y]) occupied[static_cast<std::size_t>(x * height + y)] = 1;
  return occupied;
}

// Fills a copy, so the snapshot BeginMove takes leaves the live record alone. Board and slots come
// from the running game, which can be ahead of the last save.
std::unique_ptr<GameState> GameControllerBlocks::RecordAsItStands() const {
  if (!gameState) return nullptr;
  auto now = std::make_unique<GameStateBlocks>(*gameState);
  now->SetField(OccupiedCells());
  now->SetFigures(figures);
  now->SetFigureRotations(figureRotations);
  return now;
}

// Once the game is over the record holds an empty field as its finished mark; writing the board
// again would bring the ended game back at the next start.
void GameControllerBlocks::SaveGame() {
  if (isOver || !gameState) return;
  gameState->SetField(OccupiedCells());
  gameState->SetFigures(figures);
  gameState->SetFigureRotations(figureRotations);
  UserProgress::Current(runtime()).SaveGameState(Id());
}

void GameControllerBlocks::SpawnEmptyBrick(Coords cell) {
  if (!emptyBrickPrefab) return;
  engine::GameObject& object = gameObject().GetScene().Instantiate(*emptyBrickPrefab, fieldTransform.Get());
  PlaceOnBoard(object, cell);
}

void GameControllerBlocks::SpawnStartingBricks() {
  std::vector<Coords> cells;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) cells.push_back({x, y});
  engine::Random& random = runtime().GetRandom();
  for (int k = 0; k < kStartingBricks && !cells.empty(); ++k) {
    const int i = random.Range(0, static_cast<int>(cells.size()));
    Spawn(cells[static_cast<std::size_t>(i)]);
    cells.erase(cells.begin() + i);
  }
}

NumberedBrick* GameControllerBlocks::Spawn(Coords cell) {
  engine::GameObject* board = fieldTransform.Get();
  if (!board || !field.Contains(cell)) return nullptr;
  NumberedBrick* brick = MakeBrick(*board, RandomColor());
  if (!brick) return nullptr;
  PlaceOnBoard(brick->gameObject(), cell);
  field.At(cell) = brick;
  return brick;
}

NumberedBrick* GameControllerBlocks::MakeBrick(engine::GameObject& parent, int colorIndex) {
  if (!brickPrefab) return nullptr;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject& object = scene.Instantiate(*brickPrefab, &parent);
  auto* brick = object.GetComponent<NumberedBrick>();
  if (!brick) {
    scene.Destroy(object);
    return nullptr;
  }
  brick->SetColorIndex(colorIndex);
  return brick;
}

int GameControllerBlocks::RandomColor() { return runtime().GetRandom().Range(0, kColors); }

// These draws belong to the move's chance: BeginMove restores the random state when a move taken
// back is played again, and the same order of draws then deals the same figures.
void GameControllerBlocks::SpawnNewFigures() {
  const std::size_t slots = figureControllers.size();
  figures.assign(slots, GameStateBlocks::kEmptySlot);
  figureRotations.assign(slots, 0.0f);
  engine::Random& random = runtime().GetRandom();
  // Per slot: the figure, then its turn, then (inside SpawnFigure) its colour.
  for (std::size_t i = 0; i < slots; ++i) {
    const int figure = random.Range(0, BlockFigures::kCount);
    const float rotation = 90.0f * static_cast<float>(random.Range(0, 4));
    SpawnFigure(static_cast<int>(i), figure, rotation);
    figures[i] = figure;
    figureRotations[i] = rotation;
  }
}

// Builds the figure unturned around the slot's centre, then turns the whole slot, so the layout
// itself needs no rotation. A slot that still has bricks is left alone, so two figures never share
// one.
void GameControllerBlocks::SpawnFigure(int slotIndex, int figure, float rotation) {
  FigureController* slot = figureControllers[static_cast<std::size_t>(slotIndex)].Get();
  if (!slot || !slot->bricks.empty() || figure < 0 || figure >= BlockFigures::kCount) return;
  const int turns = QuarterTurns(rotation).value_or(0);
  slot->rectTransform().rotation = 0;
  const int color = RandomColor();
  const FigureShape& shape = BlockFigures::Figures()[static_cast<std::size_t>(figure)];
  // A slot is four bricks wide and four high.
  const engine::Vec2 step = engine::layout::LocalRect(slot->gameObject()).Size() * 0.25f;
  const engine::Vec2 pivot = BrickPivot();
  const auto rows = static_cast<float>(shape.rows);
  const auto columns = static_cast<float>(shape.columns);
  for (int r = 0; r < shape.rows; ++r) {
    for (int c = 0; c < shape.columns; ++c) {
      // Shape rows count from the top while y grows upwards, so the row is flipped: with two rows,
      // r = 0 reads shape row 1, the bottom one.
      if (!shape.IsBrick(shape.rows - 1 - r, c)) continue;
      NumberedBrick* brick = MakeBrick(slot->gameObject(), color);
      if (!brick) continue;
      engine::RectTransform& rect = brick->rectTransform();
      rect.SetAnchors({0.5f, 0.5f});
      // Centres the figure on the slot: with three columns and a pivot of 0.5, the bricks stand
      // -1, 0 and 1 steps from the middle.
      rect.anchoredPosition = {(static_cast<float>(c) - columns * 0.5f) * step.x + step.x * pivot.x,
                               (static_cast<float>(r) - rows * 0.5f) * step.y + step.y * pivot.y};
      slot->bricks.emplace_back(brick);
    }
  }
  const float degrees = 90.0f * static_cast<float>(turns);
  slot->rectTransform().rotation = degrees;
  // The figure turns, its bricks stay upright, as they will stand on the board.
  for (const auto& ref : slot->bricks)
    if (NumberedBrick* brick = ref.Get()) brick->rectTransform().rotation = -degrees;
  // Its cells must follow the order in which slot->bricks was filled: LandingCell and PlaceFigure
  // pair brick i with cell i, and a differing count makes the figure impossible to place.
  footprints_[static_cast<std::size_t>(slotIndex)] = TurnedFootprint(shape, turns);
}

// ---------------------------------------------------------------- queries

const FigureFootprint& GameControllerBlocks::Footprint(int slot) const {
  // SlotIndex gives -1 for an unknown slot, and that ends here as an empty footprint, which
  // callers read as nothing to place.
  if (slot < 0 || slot >= static_cast<int>(footprints_.size())) return NoFootprint();
  return footprints_[static_cast<std::size_t>(slot)];
}

int GameControllerBlocks::SlotIndex(const FigureController& slot) const {
  for (std::size_t i = 0; i < figureControllers.size(); ++i)
    if (figureControllers[i].Get() == &slot) return static_cast<int>(i);
  return -1;
}

// IsFree also refuses cells outside the board, so the edges need no test of their own. The counts
// must match because PlaceFigure indexes the cells by brick once this has passed.
bool GameControllerBlocks::IsCanPlaceFigure(int x, int y, const FigureController& slot) const {
  const FigureFootprint& footprint = Footprint(SlotIndex(slot));
  if (footprint.cells.empty() || footprint.cells.size() != slot.bricks.size()) return false;
  for (Coords cell : footprint.cells)
    if (!IsFree(Plus({x, y}, cell))) return false;
  return true;
}

// Tries only the figure's present turn, at corners that keep its bounding box on the board: 3 wide
// on a board 10 wide means x from 0 to 7.
bool GameControllerBlocks::FitsAnywhere(const FigureController& slot) const {
  const Coords size = Footprint(SlotIndex(slot)).size;
  for (int x = 0; x + size.x <= field.Width(); ++x)
    for (int y = 0; y + size.y <= field.Height(); ++y)
      if (IsCanPlaceFigure(x, y, slot)) return true;
  return false;
}

// Works from where the bricks are on screen, not from the pointer, and snaps to the grid. The
// result can lie off the board or on taken cells, so callers still need IsCanPlaceFigure.
std::optional<Coords> GameControllerBlocks::LandingCell(const FigureController& slot) const {
  const FigureFootprint& footprint = Footprint(SlotIndex(slot));
  const engine::GameObject* board = fieldTransform.Get();
  if (!board || footprint.cells.empty() || footprint.cells.size() != slot.bricks.size()) return std::nullopt;
  const engine::Rect rect = engine::layout::LocalRect(*board);
  const engine::Vec2 cell{rect.width / static_cast<float>(field.Width()), rect.height / static_cast<float>(field.Height())};
  const engine::Vec2 pivot = BrickPivot();
  // Each brick says where the figure's corner would be; the figure moves as
  // one, so their average decides (at full size they all agree).
  engine::Vec2 sum;
  for (std::size_t i = 0; i < slot.bricks.size(); ++i) {
    const NumberedBrick* brick = slot.bricks[i].Get();
    if (!brick) return std::nullopt;
    const engine::Vec2 world = engine::layout::WorldPosition(brick->gameObject());
    const engine::Vec2 local = engine::layout::WorldToLocal(*board, world) - rect.Min();
    // In cells, less the pivot and the brick's own offset: with cells 80 wide and a pivot of 0.5,
    // a brick at 200 with offset 1 gives 2.5 - 0.5 - 1 = 1, so the corner is in column 1.
    sum += engine::Vec2{local.x / cell.x - pivot.x - static_cast<float>(footprint.cells[i].x),
                        local.y / cell.y - pivot.y - static_cast<float>(footprint.cells[i].y)};
  }
  const float count = static_cast<float>(slot.bricks.size());
  return Coords{engine::mathf::RoundToInt(sum.x / count), engine::mathf::RoundToInt(sum.y / count)};
}

std::optional<engine::Vec2> GameControllerBlocks::PointerForCell(int slotIndex, Coords cell) const {
  const FigureFootprint& footprint = Footprint(slotIndex);
  const engine::GameObject* board = fieldTransform.Get();
  if (!board || footprint.cells.empty()) return std::nullopt;
  const FigureController* slot = figureControllers[static_cast<std::size_t>(slotIndex)].Get();
  if (!slot) return std::nullopt;
  // The figure is centred on the slot's pivot in every turn.
  const engine::Rect rect = engine::layout::LocalRect(*board);
  const engine::Vec2 size{rect.width / static_cast<float>(field.Width()), rect.height / static_cast<float>(field.Height())};
  // Half the bounding box past the corner: corner column 2, a figure 3 wide and cells 80 wide give
  // (2 + 1.5) * 80 = 280.
  const engine::Vec2 middle{(static_cast<float>(cell.x) + static_cast<float>(footprint.size.x) * 0.5f) * size.x,
                            (static_cast<float>(cell.y) + static_cast<float>(footprint.size.y) * 0.5f) * size.y};
  const engine::Vec2 pivot = engine::layout::LocalToWorld(*board).Apply(rect.Min() + middle);
  return slot->PointerForPivot(pivot);
}

bool GameControllerBlocks::AllSlotsEmpty() const {
  for (const auto& ref : figureControllers)
    if (const FigureController* slot = ref.Get(); slot && !slot->bricks.empty()) return false;
  return true;
}

// ---------------------------------------------------------------- one move

void GameControllerBlocks::FigureOnPointerUp(FigureController& slot) {
  HidePreview();
  // Anything over an edge or an occupied cell: nothing changes and the
  // figure glides back.
  if (const std::optional<Coords> corner = LandingCell(slot)) PlaceFigure(slot, *corner);
}

bool GameControllerBlocks::PlaceFigure(FigureController& slot, Coords corner) {
  const int index = SlotIndex(slot);
  if (isOver || index < 0 || !IsCanPlaceFigure(corner.x, corner.y, slot)) return false;

  // The coin, the board, the new deal and an end reach the store together.
  BeginMove();
  engine::GameObject* board = fieldTransform.Get();
  const FigureFootprint footprint = footprints_[static_cast<std::size_t>(index)];
  std::vector<std::pair<engine::Ref<NumberedBrick>, Coords>> placed;
  for (std::size_t i = 0; i < slot.bricks.size(); ++i) {
    NumberedBrick* brick = slot.bricks[i].Get();
    const Coords cell = Plus(corner, footprint.cells[i]);
    brick->gameObject().SetParent(board);
    // In the slot the brick was turned against its parent to stand upright; under the board that
    // counter-turn would show.
    brick->rectTransform().rotation = 0;
    PlaceOnBoard(brick->gameObject(), cell);
    field.At(cell) = brick;
    placed.emplace_back(brick, cell);
    gameState->SetScore(SaturatingAdd(gameState->Score(), 1));
  }
  // Where the figure was let go: its middle brick.
  const engine::Ref<NumberedBrick> middle = slot.bricks[slot.bricks.size() / 2];
  RollCoin(*middle);
  Play(landingSfx);

  // The slot has to be empty before AllSlotsEmpty, SaveGame and CheckGameOver look at it. Its old
  // rotation stays, and LoadGame still expects a valid turn there.
  figures[static_cast<std::size_t>(index)] = GameStateBlocks::kEmptySlot;
  slot.bricks.clear();
  footprints_[static_cast<std::size_t>(index)] = {};
  slot.ResetPosition();

  if (const int cleared = CheckLines(); cleared > 0)
    ShowScoreGain(*middle, static_cast<int>(placed.size()) + cleared);
  // What stays on the board settles; what clears plays its own animation.
  for (const auto& [ref, cell] : placed)
    if (NumberedBrick* brick = ref.Get(); brick && field.At(cell) == brick) brick->DoLandingAnimation();
  // Dealing comes first, since with no waiting figure CheckGameOver would end the game. Saving
  // comes before the end test, because the empty field EndGame stores must be written last. If the
  // game ends, EndGame has already closed the move and EndMove does nothing.
  if (AllSlotsEmpty()) SpawnNewFigures();
  SaveGame();
  CheckGameOver();
  EndMove();
  return true;
}

int GameControllerBlocks::CheckLines() {
  const std::vector<Coords> cells = FullLines({});
  if (cells.empty()) return 0;
  Play(mergingSfx);
  for (Coords cell : cells) {
    if (NumberedBrick* brick = field.At(cell).Get()) {
      engine::Ref<NumberedBrick> clearing = brick;
      // The grid lets go of the brick now, the scene only when its animation ends. The callback
      // holds a Ref and checks it, as the brick may be gone by then.
      brick->DoMergingAnimation([clearing] {
        if (NumberedBrick* done = clearing.Get()) done->gameObject().GetScene().Destroy(done->gameObject());
      });
    }
    // Free at once: the next figure may land here while the brick still shows.
    field.At(cell) = nullptr;
    gameState->SetScore(SaturatingAdd(gameState->Score(), 1));
  }
  return static_cast<int>(cells.size());
}

// CheckLines calls this with no extra cells and ShowPreview with the landing cells, so what lights
// up is what would clear. Give each extra cell once, as a repeat would be counted twice. On a 10
// by 10 board, one full row crossing one full column gives 10 + 9 = 19 cells.
std::vector<Coords> GameControllerBlocks::FullLines(const std::vector<Coords>& cells) const {
  const int width = field.Width();
  const int height = field.Height();
  // Bricks per column and per row, the board's and those of cells (free
  // cells, as a figure that fits lands only on free ones).
  std::vector<int> inColumn(static_cast<std::size_t>(width), 0);
  std::vector<int> inRow(static_cast<std::size_t>(height), 0);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (field[x][y]) {
        ++inColumn[static_cast<std::size_t>(x)];
        ++inRow[static_cast<std::size_t>(y)];
      }
  for (Coords cell : cells) {
    // A taken cell is already counted, and one off the board would index past the counters.
    if (!IsFree(cell)) continue;
    ++inColumn[static_cast<std::size_t>(cell.x)];
    ++inRow[static_cast<std::size_t>(cell.y)];
  }
  // On a board without rows, each column's count of 0 would equal the height, hence the size test.
  const auto fullColumn = [&](int x) { return height > 0 && inColumn[static_cast<std::size_t>(x)] == height; };
  const auto fullRow = [&](int y) { return width > 0 && inRow[static_cast<std::size_t>(y)] == width; };

  // Every full line is found before any is listed; a cell where a full row
  // crosses a full column is listed with its column only.
  std::vector<Coords> lines;
  for (int x = 0; x < width; ++x)
    if (fullColumn(x))
      for (int y = 0; y < height; ++y) lines.push_back({x, y});
  for (int y = 0; y < height; ++y)
    if (fullRow(y))
      for (int x = 0; x < width; ++x)
        if (!fullColumn(x)) lines.push_back({x, y});
  return lines;
}

// Goes through all slots even after one fits, because each slot's dimming is set here as well. An
// emptied slot is undimmed, ready for its next figure.
void GameControllerBlocks::CheckGameOver() {
  bool anyFits = false;
  for (const auto& ref : figureControllers) {
    FigureController* slot = ref.Get();
    if (!slot) continue;
    const bool waiting = !slot->bricks.empty();
    const bool fits = waiting && FitsAnywhere(*slot);
    slot->SetDimmed(waiting && !fits);
    anyFits = anyFits || fits;
  }
  if (!anyFits) EndGame();
}

// ---------------------------------------------------------------- the preview

void GameControllerBlocks::OnHoldMoved(FigureController& slot) {
  // The keys say where a figure they hold is headed, before it gets there.
  if (slot.HeldByKeys()) return;
  if (const std::optional<Coords> corner = LandingCell(slot))
    ShowPreview(slot, *corner);
  else
    HidePreview();
}

// Applies the same test as PlaceFigure, so marks show only where a release would land; otherwise
// any earlier marks are taken away.
void GameControllerBlocks::ShowPreview(const FigureController& slot, Coords corner) {
  LandingPreview* preview = landingPreview.Get();
  if (!preview) return;
  const int index = SlotIndex(slot);
  if (isOver || index < 0 || !IsCanPlaceFigure(corner.x, corner.y, slot)) {
    preview->Hide();
    return;
  }
  std::vector<Coords> cells;
  for (Coords offset : footprints_[static_cast<std::size_t>(index)].cells) cells.push_back(Plus(corner, offset));
  std::vector<engine::Vec2> landing;
  for (Coords cell : cells) landing.push_back(CellPosition(cell));
  std::vector<engine::Vec2> clearing;
  for (Coords cell : FullLines(cells)) clearing.push_back(CellPosition(cell));
  engine::Rgba colour;
  if (const NumberedBrick* brick = slot.bricks.front().Get(); brick && brick->sprite)
    colour = brick->sprite->color.WithAlpha(1);
  preview->Show(landing, clearing, colour);
}

void GameControllerBlocks::HidePreview() {
  if (LandingPreview* preview = landingPreview.Get()) preview->Hide();
}

}  // namespace numbricks
