#include "games/lines/game_controller.h"

#include <algorithm>
#include <utility>

#include "board/wave_algorithm.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "common/saturating.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

constexpr int kStartingBricks = 5;

engine::Vec2 CellPoint(Coords c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

bool IsEmpty(const engine::Ref<NumberedBrick>& cell) { return !cell; }

}  // namespace

// ---------------------------------------------------------------- start-up

void GameController::Start() {
  field = Grid<engine::Ref<NumberedBrick>>(bricksCount);
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) SpawnEmptyBrick({x, y});
  gameState = FetchRecord<GameStateLines>();
  // A saved board comes back with the bricks it announced; a fresh one draws
  // its preview before its bricks.
  const bool saved = gameState->GetField().size() == static_cast<std::size_t>(field.Width() * field.Height());
  SpawnNextBricks(saved ? gameState->GetNextBricks() : std::vector<int>{});

  // A fresh board is first written when its first move completes.
  if (!LoadField()) {
    gameState->SetScore(0);
    SpawnStartingBricks();
    return;
  }
  // A saved board with no free cell has no move left: it ends now, not stuck.
  CheckGameOver();
}

void GameController::SpawnStartingBricks() {
  std::vector<Coords> cells;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) cells.push_back({x, y});
  engine::Random& random = runtime().GetRandom();
  // 2, 4, 8, 16, 32 on distinct cells: no two equal, so nothing merges at once.
  for (int k = 1; k <= kStartingBricks && !cells.empty(); ++k) {
    const int i = random.Range(0, static_cast<int>(cells.size()));
    SpawnBrick(cells[static_cast<std::size_t>(i)], 1 << k);
    cells.erase(cells.begin() + i);
  }
}

void GameController::SpawnEmptyBrick(Coords cell) {
  if (!emptyBrickPrefab) return;
  engine::GameObject& object = gameObject().GetScene().Instantiate(*emptyBrickPrefab, fieldTransform.Get());
  PlaceOnBoard(object, cell);
  // Empty cells never enter the grid; each knows its own cell.
  if (auto* brick = object.GetComponent<Brick>())
    brick->PointerClick.Subscribe(*this, [this, cell](Brick&) { OnEmptyBrickClick(cell); });
}

void GameController::SpawnNextBricks(const std::vector<int>& saved) {
  nextBricks.clear();
  if (!brickPrefab) return;
  const bool whole = static_cast<int>(saved.size()) == nextBricksCount &&
                     std::all_of(saved.begin(), saved.end(), [](int number) { return number > 0; });
  engine::Scene& scene = gameObject().GetScene();
  // Without a preview row the numbers are still drawn, just not shown.
  engine::GameObject* parent = nextBricksParent.Get();
  for (int i = 0; i < nextBricksCount; ++i) {
    engine::GameObject& object = scene.Instantiate(*brickPrefab, parent ? parent : &gameObject());
    if (!parent) object.SetActive(false);
    auto* brick = object.GetComponent<NumberedBrick>();
    if (!brick) continue;
    brick->SetNumber(whole ? saved[static_cast<std::size_t>(i)] : GetRandomNumber());
    brick->SetColorIndex(GetColorIndex(brick->Number()));
    nextBricks.emplace_back(brick);
  }
  // Laid out now: the row would otherwise arrange them only in the next
  // frame, and this one would draw them stacked at its centre.
  if (auto* row = parent ? parent->GetComponent<engine::ui::LayoutGroup>() : nullptr) row->Arrange();
}

std::vector<int> GameController::PreviewNumbers() const {
  std::vector<int> numbers;
  for (const auto& preview : nextBricks)
    if (const NumberedBrick* brick = preview.Get()) numbers.push_back(brick->Number());
  return numbers;
}

void GameController::SaveBoard() {
  if (gameState) gameState->SetNextBricks(PreviewNumbers());
  SaveField();
}

std::unique_ptr<GameState> GameController::RecordAsItStands() const {
  std::unique_ptr<GameState> now = BrickGame::RecordAsItStands();
  if (auto* lines = dynamic_cast<GameStateLines*>(now.get())) lines->SetNextBricks(PreviewNumbers());
  return now;
}

int GameController::GetRandomNumber() { return 1 << runtime().GetRandom().Range(0, 4); }

int GameController::ColorIndexOf(int number) {
  if (number <= 0) return 0;
  return engine::mathf::RoundToInt(engine::mathf::Log(static_cast<float>(number), 2.0f));
}

// ---------------------------------------------------------------- the move

void GameController::OnBrickClick(Brick& clicked) {
  if (isAnimating) return;
  auto* brick = dynamic_cast<NumberedBrick*>(&clicked);
  if (!brick || brick == currentBrick.Get()) return;
  // The grid already shows a travelling brick at its destination; moving it
  // again would give one brick two paths and two arrivals.
  if (IsTravelling(*brick)) return;
  for (int x = 0; x < field.Width(); ++x) {
    for (int y = 0; y < field.Height(); ++y) {
      if (field[x][y].Get() != brick) continue;
      if (NumberedBrick* selected = currentBrick.Get()) selected->DoStopBlinking();
      brick->DoBlinkingAnimation();
      currentBrick = brick;
      currentBrickCoords = {x, y};
      Play(clickSfx);
      return;
    }
  }
}

void GameController::ActivateCell(Coords cell) {
  if (NumberedBrick* brick = BrickAt(cell))
    OnBrickClick(*brick);
  else
    OnEmptyBrickClick(cell);
}

void GameController::OnEmptyBrickClick(Coords cell) {
  if (isAnimating) return;
  NumberedBrick* brick = currentBrick.Get();
  if (!brick || !field.Contains(cell) || field.At(cell)) return;
  brick->DoStopBlinking();

  const std::vector<Coords> path = WaveAlgorithm::GetPath(field, currentBrickCoords, cell, Neighbours(), IsEmpty);
  if (path.size() < 2) {
    currentBrick.Reset();
    NoPath.Raise();
    return;
  }

  // Begun on the board as the player saw it, which a step back returns to.
  BeginMove();
  field.At(currentBrickCoords) = nullptr;
  field.At(cell) = brick;
  const int number = brick->Number();
  // The path starts at the brick's own cell, so the first leg is a pause in
  // place before the brick visibly sets off.
  std::vector<engine::Vec2> positions;
  positions.reserve(path.size());
  for (Coords c : path) positions.push_back(GetBrickPosition(CellPoint(c)));

  std::erase_if(travelling, [](const engine::Ref<NumberedBrick>& r) { return !r; });
  engine::Ref<NumberedBrick> moving = brick;
  travelling.push_back(moving);
  brick->DoLocalPath(std::move(positions), [this, cell, number, moving] { OnArrival(cell, number, moving); });
  currentBrick.Reset();
}

bool GameController::IsTravelling(const NumberedBrick& brick) const {
  return std::any_of(travelling.begin(), travelling.end(), [&brick](const engine::Ref<NumberedBrick>& r) { return r.Get() == &brick; });
}

void GameController::OnArrival(Coords cell, int number, engine::Ref<NumberedBrick> brick) {
  std::erase(travelling, brick);
  // A brick still travelling when the board filled up arrives at a finished game.
  if (isOver) {
    EndMove();
    return;
  }
  const std::vector<Coords> group = WaveAlgorithm::GetArea(
      field, cell, Neighbours(), [number](const engine::Ref<NumberedBrick>& c) { return c && c->Number() == number; });
  if (static_cast<int>(group.size()) < bricksToMerge) {
    SpawnNewBricks([this] {
      SaveBoard();
      CheckGameOver();
      EndMove();
    });
  } else {
    // No new bricks after a move that merged.
    Merge(cell, true, [this] {
      SaveBoard();
      EndMove();
    });
  }
}

// ---------------------------------------------------------------- merging

void GameController::Merge(Coords cell, bool continuous, Callback onComplete) {
  Merge(std::vector<Coords>{cell}, continuous, std::move(onComplete));
}

void GameController::Merge(const std::vector<Coords>& cells, bool continuous, Callback onComplete) {
  isAnimating = true;
  auto pass = std::make_shared<MergePass>();
  pass->continuous = continuous;
  pass->onComplete = std::move(onComplete);
  for (Coords cell : cells) StartGroup(cell, pass);
  if (pass->merged.empty()) {
    Unlock();
    if (pass->onComplete) pass->onComplete();
  }
}

bool GameController::StartGroup(Coords cell, const MergePassRef& pass) {
  const engine::Ref<NumberedBrick> target = BrickAt(cell);
  auto paths = TakeGroup(cell, bricksToMerge, &pass->merged);
  if (!paths) return false;
  // The grid shows a travelling brick at its destination, so a group may
  // take it on its way: it never arrives, and its move ends here.
  for (const BrickPath& member : **paths) {
    if (!member.brick || !IsTravelling(*member.brick)) continue;
    std::erase(travelling, member.brick);
    EndMove();
  }
  ++pass->running;
  AnimateMerge(*paths, [this, pass, target] { OnGroupGathered(pass, target); });
  return true;
}

void GameController::OnGroupGathered(const MergePassRef& pass, engine::Ref<NumberedBrick> target) {
  if (--pass->running > 0) return;
  Play(mergingSfx);
  NumberedBrick* brick = target.Get();
  if (!brick) {
    OnSettled(pass, {});
    return;
  }
  // The factor is bricksToMerge whatever the size of the group.
  Renumber(*brick, SaturatingMul(brick->Number(), bricksToMerge));
  brick->gameObject().SetAsLastSibling();
  brick->DoMergingAnimation([this, pass, target] { OnMergeShown(pass, target); });
  gameState->SetScore(SaturatingAdd(gameState->Score(), brick->Number()));
  ShowScoreGain(*brick, brick->Number());
}

void GameController::OnMergeShown(const MergePassRef& pass, engine::Ref<NumberedBrick> target) {
  if (const NumberedBrick* brick = target.Get()) RollCoin(*brick);
  // Nothing falls on this board; the pass keeps the shape of the games with
  // gravity, with nothing moved.
  OnSettled(pass, {});
}

void GameController::OnSettled(const MergePassRef& pass, std::vector<Coords> moved) {
  pass->merged.insert(pass->merged.end(), moved.begin(), moved.end());
  if (pass->continuous) {
    // The next pass looks at the merged cells again: only the merge cell
    // still holds a brick, now with the multiplied number.
    Merge(pass->merged, true, pass->onComplete);
    return;
  }
  Unlock();
  if (pass->onComplete) pass->onComplete();
}

void GameController::Unlock() { isAnimating = isOver; }

// ---------------------------------------------------------------- arrivals and the end

void GameController::SpawnNewBricks(Callback onComplete) {
  isAnimating = true;
  std::vector<int> numbers;
  for (const auto& preview : nextBricks) {
    if (NumberedBrick* brick = preview.Get()) {
      numbers.push_back(brick->Number());
      gameObject().GetScene().Destroy(brick->gameObject());
    }
  }
  SpawnNextBricks();
  SpawnNewBricks(std::move(numbers), [this, onComplete] {
    Unlock();
    SaveBoard();
    if (onComplete) onComplete();
  });
}

void GameController::SpawnNewBricks(std::vector<int> numbers, Callback onComplete) {
  std::vector<Coords> empties;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (!field[x][y]) empties.push_back({x, y});
  // Numbers that find no cell are dropped.
  if (numbers.empty() || empties.empty()) {
    if (onComplete) onComplete();
    return;
  }
  const Coords cell = empties[static_cast<std::size_t>(runtime().GetRandom().Range(0, static_cast<int>(empties.size())))];
  const int number = numbers.front();
  numbers.erase(numbers.begin());
  NumberedBrick* brick = SpawnBrick(cell, number);
  if (!brick) {
    if (onComplete) onComplete();
    return;
  }
  // Each new brick lands and merges, cascade included, before the next comes.
  brick->DoLandingAnimation([this, cell, numbers = std::move(numbers), onComplete = std::move(onComplete)] {
    Merge(cell, true, [this, numbers, onComplete] { SpawnNewBricks(numbers, onComplete); });
  });
  Play(landingSfx);
}

void GameController::OnGameEnded() {
  for (const auto& preview : nextBricks)
    if (NumberedBrick* brick = preview.Get()) gameObject().GetScene().Destroy(brick->gameObject());
  nextBricks.clear();
}

void GameController::CheckGameOver() {
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (!field[x][y]) return;
  EndGame();
}

}  // namespace numbricks
