#include "games/lines/game_controller.h"

#include <algorithm>
#include <utility>

#include "board/wave_algorithm.h"
#include "engine/math.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "games/common/play_sfx.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

constexpr const char* kCoinEffect = "CoinVFX";
constexpr float kCoinEffectLifetime = 1.5f;
constexpr int kStartingBricks = 5;

engine::Vec2 CellPoint(Coords c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

bool IsEmpty(const engine::Ref<NumberedBrick>& cell) { return !cell; }

}  // namespace

// ---------------------------------------------------------------- start-up

void GameController::Start() {
  field = Grid<engine::Ref<NumberedBrick>>(bricksCount);
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) SpawnEmptyBrick({x, y});
  // The preview is never saved: every start draws a new one.
  SpawnNextBricks();

  UserProgress& progress = UserProgress::Current();
  const std::string id = Id();
  gameState = progress.GetGameState<GameState>(id);
  if (!gameState) {
    gameState = std::make_shared<GameState>();
    progress.SetGameState(id, gameState);
  }
  progress.SetCurrentGameId(id);

  // A fresh board is first written when its first move completes.
  if (!LoadGame()) {
    gameState->SetScore(0);
    SpawnStartingBricks();
  }
}

bool GameController::LoadGame() {
  const std::vector<int> saved = gameState->GetField();
  const int width = field.Width();
  const int height = field.Height();
  // Any other length is a finished game or a board of another size.
  if (saved.empty() || saved.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int number = saved[static_cast<std::size_t>(x * height + y)];
      if (number > 0) Spawn({x, y}, number);
    }
  }
  return true;
}

void GameController::SaveGame() {
  // The finished game's empty board stays the record, whatever chain was
  // still running when the board filled up.
  if (isOver) return;
  const int height = field.Height();
  std::vector<int> cells(static_cast<std::size_t>(field.Width()) * static_cast<std::size_t>(height), 0);
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < height; ++y)
      if (const NumberedBrick* brick = field[x][y].Get()) cells[static_cast<std::size_t>(x * height + y)] = brick->Number();
  gameState->SetField(cells);
  UserProgress::Current().SaveGameState(Id());
}

void GameController::SpawnStartingBricks() {
  std::vector<Coords> cells;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) cells.push_back({x, y});
  engine::Random& random = runtime().GetRandom();
  // 2, 4, 8, 16, 32 on distinct cells: no two equal, so nothing merges at once.
  for (int k = 1; k <= kStartingBricks && !cells.empty(); ++k) {
    const int i = random.Range(0, static_cast<int>(cells.size()));
    Spawn(cells[static_cast<std::size_t>(i)], 1 << k);
    cells.erase(cells.begin() + i);
  }
}

NumberedBrick* GameController::Spawn(Coords cell, int number) {
  if (!brickPrefab) return nullptr;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject& object = scene.Instantiate(*brickPrefab, fieldTransform.Get());
  auto* brick = object.GetComponent<NumberedBrick>();
  if (!brick) {
    scene.Destroy(object);
    return nullptr;
  }
  PlaceOnBoard(object, cell);
  brick->SetNumber(number);
  brick->SetColorIndex(GetColorIndex(number));
  field.At(cell) = brick;
  brick->PointerClick.Subscribe(*this, [this](Brick& clicked) { OnNumberedBrickClick(clicked); });
  return brick;
}

void GameController::SpawnEmptyBrick(Coords cell) {
  if (!emptyBrickPrefab) return;
  engine::GameObject& object = gameObject().GetScene().Instantiate(*emptyBrickPrefab, fieldTransform.Get());
  PlaceOnBoard(object, cell);
  // Empty cells never enter the grid; each knows its own cell.
  if (auto* brick = object.GetComponent<Brick>())
    brick->PointerClick.Subscribe(*this, [this, cell](Brick&) { OnEmptyBrickClick(cell); });
}

void GameController::SpawnNextBricks() {
  nextBricks.clear();
  if (!brickPrefab) return;
  engine::Scene& scene = gameObject().GetScene();
  // Without a preview row the numbers are still drawn, just not shown.
  engine::GameObject* parent = nextBricksParent.Get();
  for (int i = 0; i < nextBricksCount; ++i) {
    engine::GameObject& object = scene.Instantiate(*brickPrefab, parent ? parent : &gameObject());
    if (!parent) object.SetActive(false);
    auto* brick = object.GetComponent<NumberedBrick>();
    if (!brick) continue;
    brick->SetNumber(GetRandomNumber());
    brick->SetColorIndex(GetColorIndex(brick->Number()));
    nextBricks.emplace_back(brick);
  }
}

int GameController::GetRandomNumber() { return 1 << runtime().GetRandom().Range(0, 4); }

int GameController::GetColorIndex(int number) {
  return engine::mathf::RoundToInt(engine::mathf::Log(static_cast<float>(number), 2.0f));
}

// ---------------------------------------------------------------- the move

void GameController::OnNumberedBrickClick(Brick& clicked) {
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

void GameController::OnEmptyBrickClick(Coords cell) {
  if (isAnimating) return;
  NumberedBrick* brick = currentBrick.Get();
  if (!brick || !field.Contains(cell) || field.At(cell)) return;
  brick->DoStopBlinking();

  const auto neighbours = [this](Coords c) { return GetAdjacentCoords(c); };
  const std::vector<Coords> path = WaveAlgorithm::GetPath(field, currentBrickCoords, cell, neighbours, IsEmpty);
  if (path.size() < 2) {
    currentBrick.Reset();
    NoPath.Raise();
    return;
  }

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
  return std::ranges::any_of(travelling, [&brick](const engine::Ref<NumberedBrick>& r) { return r.Get() == &brick; });
}

void GameController::OnArrival(Coords cell, int number, engine::Ref<NumberedBrick> brick) {
  std::erase(travelling, brick);
  // A brick still travelling when the board filled up arrives at a finished game.
  if (isOver) return;
  const auto neighbours = [this](Coords c) { return GetAdjacentCoords(c); };
  const std::vector<Coords> group = WaveAlgorithm::GetArea(
      field, cell, neighbours, [number](const engine::Ref<NumberedBrick>& c) { return c && c->Number() == number; });
  if (static_cast<int>(group.size()) < bricksToMerge) {
    SpawnNewBricks([this] {
      SaveGame();
      CheckGameOver();
    });
  } else {
    // No new bricks after a move that merged.
    Merge(cell, true, [this] { SaveGame(); });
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
  if (!field.Contains(cell)) return false;
  const engine::Ref<NumberedBrick> target = field.At(cell);
  if (!target) return false;
  const int number = target->Number();
  const auto neighbours = [this](Coords c) { return GetAdjacentCoords(c); };
  const auto same = [number](const engine::Ref<NumberedBrick>& c) { return c && c->Number() == number; };
  const std::vector<Coords> group = WaveAlgorithm::GetArea(field, cell, neighbours, same);
  if (static_cast<int>(group.size()) < bricksToMerge) return false;

  pass->merged.insert(pass->merged.end(), group.begin(), group.end());
  // Every path is searched while the whole group is still in the grid, so it
  // runs through the group's cells only and ends at the merge cell.
  auto paths = std::make_shared<std::vector<BrickPath>>();
  for (Coords member : group) {
    if (member == cell) continue;
    std::vector<Coords> path = WaveAlgorithm::GetPath(field, member, cell, neighbours, same);
    if (!path.empty()) path.erase(path.begin());
    paths->push_back({field.At(member), std::move(path)});
  }
  // The gathering bricks leave the grid now and stay on screen while they travel.
  for (Coords member : group)
    if (member != cell) field.At(member) = nullptr;

  ++pass->running;
  AnimateMerge(paths, [this, pass, target] { OnGroupGathered(pass, target); });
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
  brick->SetNumber(brick->Number() * bricksToMerge);
  brick->SetColorIndex(GetColorIndex(brick->Number()));
  brick->gameObject().SetAsLastSibling();
  brick->DoMergingAnimation([this, pass, target] { OnMergeShown(pass, target); });
  gameState->SetScore(gameState->Score() + brick->Number());
}

void GameController::OnMergeShown(const MergePassRef& pass, engine::Ref<NumberedBrick> target) {
  if (runtime().GetRandom().Range(0.0f, 1.0f) < coinProbability) {
    UserProgress& progress = UserProgress::Current();
    progress.SetCoins(progress.Coins() + 1);
    if (const NumberedBrick* brick = target.Get()) DropCoin(*brick);
  }
  Normalize([this, pass](std::vector<Coords> moved) { OnSettled(pass, std::move(moved)); });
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

void GameController::AnimateMerge(BrickPaths paths, Callback onComplete) {
  std::ranges::stable_sort(*paths, [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
  if (paths->empty() || paths->front().path.empty()) {
    for (const BrickPath& p : *paths)
      if (NumberedBrick* brick = p.brick.Get()) gameObject().GetScene().Destroy(brick->gameObject());
    if (onComplete) onComplete();
    return;
  }

  // A brick with k cells to go waits until the longest path is down to k, so
  // every brick reaches the merge cell in the same final step.
  struct Leg {
    engine::Ref<NumberedBrick> brick;
    engine::Vec2 to;
  };
  const std::size_t longest = paths->front().path.size();
  std::vector<Leg> legs;
  for (BrickPath& p : *paths) {
    if (p.path.size() < longest) break;
    legs.push_back({p.brick, GetBrickPosition(CellPoint(p.path.front()))});
    p.path.erase(p.path.begin());
  }
  // Counted in full before any move starts: a move may report at once.
  auto left = std::make_shared<int>(static_cast<int>(legs.size()));
  Callback stepDone = [this, paths, onComplete, left] {
    if (--*left == 0) AnimateMerge(paths, onComplete);
  };
  for (const Leg& leg : legs) {
    if (NumberedBrick* brick = leg.brick.Get())
      brick->DoLocalMove(leg.to, stepDone);
    else
      stepDone();
  }
}

void GameController::Normalize(SettleCallback callback) {
  // Nothing falls on this board; the step keeps the pass shaped like those
  // of the games with gravity.
  callback({});
}

void GameController::DropCoin(const NumberedBrick& at) {
  auto effect = runtime().GetAssets().Load<engine::Prefab>(kCoinEffect);
  if (!effect) return;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject* board = fieldTransform.Get();
  engine::GameObject& copy = scene.Instantiate(*effect, board ? board->Parent() : nullptr);
  engine::layout::SetWorldPosition(copy, engine::layout::WorldPosition(at.gameObject()));
  scene.Destroy(copy, kCoinEffectLifetime);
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
    SaveGame();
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
  NumberedBrick* brick = Spawn(cell, number);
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

void GameController::CheckGameOver() {
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (!field[x][y]) return;
  isAnimating = true;
  // The empty board marks the game finished: the next start deals a fresh one.
  gameState->SetField({});
  UserProgress::Current().SaveGameState(Id());
  isOver = true;
  OnGameOver();
}

void GameController::Play(const engine::Ref<PlaySfx>& sfx) {
  if (PlaySfx* player = sfx.Get()) player->Play();
}

}  // namespace numbricks
