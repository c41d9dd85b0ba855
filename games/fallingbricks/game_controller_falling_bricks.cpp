#include "games/fallingbricks/game_controller_falling_bricks.h"

#include <algorithm>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "games/fallingbricks/input/input_controller.h"

namespace numbricks {
namespace {

constexpr float kEvenColumnAlpha = 0.2f;
constexpr float kOddColumnAlpha = 0.55f;

engine::Vec2 CellPoint(Coords c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

// Bricks of this game take no hits: the column strips under them do.
void PassHitsThrough(NumberedBrick& brick) {
  if (engine::ui::Image* image = brick.sprite.Get()) image->raycastTarget = false;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void GameControllerFallingBricks::Start() {
  if (spawnColumns) SpawnColumns();
  InputCommands& input = InputController::Commands(runtime());
  input.Left.Subscribe(*this, [this] { OnLeft(); });
  input.Right.Subscribe(*this, [this] { OnRight(); });
  input.Down.Subscribe(*this, [this] { OnDown(); });
  input.Move.Subscribe(*this, [this](int column) { OnTapMove(column); });
  input.Press.Subscribe(*this, [this] { OnPress(); });
  input.Release.Subscribe(*this, [this] { OnRelease(); });
  SpawnNextBrick();
  SpawnGhost();
  field = Grid<engine::Ref<NumberedBrick>>(bricksCount);

  gameState = FetchRecord<GameStateFallingBricks>();
  // A fresh board is first saved with its first fall step.
  if (!LoadGame()) {
    gameState->SetScore(0);
    SpawnStartingBricks();
    SetNextNumber(GetRandomNumber());
  }
  // Whoever presses Down expects the brick to drop, also before any other command.
  isMoved = !isAnimating;
  UpdateGhost();
}


void GameControllerFallingBricks::SpawnColumns() {
  engine::GameObject* parent = columnsParent.Get();
  if (!parent || !columnPrefab) return;
  const engine::Vec2 size = FieldSize();
  const int width = std::max(bricksCount.x, 1);
  for (int i = 0; i < bricksCount.x; ++i) {
    engine::GameObject& strip = gameObject().GetScene().Instantiate(*columnPrefab, parent);
    strip.rect.SetAnchors({0, 0});
    strip.rect.anchoredPosition = {GetBrickPosition(CellPoint({i, 0})).x, size.y / 2};
    strip.rect.sizeDelta = {size.x / static_cast<float>(width), size.y};
    if (auto* image = strip.GetComponent<engine::ui::Image>())
      image->color = image->color.WithAlpha(i % 2 == 0 ? kEvenColumnAlpha : kOddColumnAlpha);
  }
}

void GameControllerFallingBricks::SpawnNextBrick() {
  if (!brickPrefab) return;
  engine::GameObject* point = nextBrickPoint.Get();
  // Without a preview point the number is still drawn, just not shown.
  engine::GameObject& object = gameObject().GetScene().Instantiate(*brickPrefab, point ? point : &gameObject());
  if (!point) object.SetActive(false);
  object.rect.SetAnchors({0.5f, 0.5f});
  object.rect.anchoredPosition = {0, 0};
  nextBrick = object.GetComponent<NumberedBrick>();
  if (NumberedBrick* preview = nextBrick.Get()) PassHitsThrough(*preview);
}

void GameControllerFallingBricks::SpawnGhost() {
  if (!brickPrefab || ghostAlpha <= 0 || !fieldTransform) return;
  // Made before any brick of the board, so every brick draws over it.
  engine::GameObject& object = gameObject().GetScene().Instantiate(*brickPrefab, fieldTransform.Get());
  object.SetName("Ghost");
  auto& group = object.AddComponent<engine::ui::CanvasGroup>();
  group.alpha = ghostAlpha;
  group.blocksRaycasts = false;
  object.SetActive(false);
  ghost = object.GetComponent<NumberedBrick>();
}

void GameControllerFallingBricks::SpawnStartingBricks() {
  currentBrick = SpawnCell();
  if (NumberedBrick* brick = SpawnBrick(currentBrick, GetRandomNumber())) PassHitsThrough(*brick);
  // 2, 4, ... 2^W across the bottom row in a random order: all different, so
  // nothing there merges.
  std::vector<int> numbers;
  for (int k = 1; k <= bricksCount.x; ++k) numbers.push_back(1 << std::min(k, 30));
  engine::Random& random = runtime().GetRandom();
  for (int x = 0; x < bricksCount.x && !numbers.empty(); ++x) {
    const auto i = static_cast<std::size_t>(random.Range(0, static_cast<int>(numbers.size())));
    if (NumberedBrick* brick = SpawnBrick({x, 0}, numbers[i])) PassHitsThrough(*brick);
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool GameControllerFallingBricks::LoadGame() {
  RefuseImpossibleNumbers();
  if (!LoadField()) return false;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (NumberedBrick* brick = BrickAt({x, y})) PassHitsThrough(*brick);
  // A stored preview without a number would bring in a brick that saves as
  // an empty cell.
  const int next = gameState->NextBrick();
  SetNextNumber(IsBrickNumber(next) ? next : GetRandomNumber());
  ResumeFallingBrick(gameState->CurrentBrick());
  return true;
}

void GameControllerFallingBricks::RefuseImpossibleNumbers() {
  std::vector<int> cells = gameState->GetField();
  int refused = 0;
  for (int& cell : cells) {
    if (cell == 0 || IsBrickNumber(cell)) continue;
    cell = 0;
    ++refused;
  }
  if (refused == 0) return;
  // What remains of the board settles as the game would let it (below).
  gameState->SetField(cells);
  runtime().GetLog().Error("falling bricks: the saved board holds " + std::to_string(refused) +
                           " number(s) this game never makes (not a power of two); those cells are left empty");
}

void GameControllerFallingBricks::ResumeFallingBrick(Coords saved) {
  // On a board at rest only the falling brick may have a hole under it.
  std::vector<Coords> inTheAir;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 1; y < field.Height(); ++y)
      if (BrickAt({x, y}) && !BrickAt({x, y - 1})) inTheAir.push_back({x, y});
  const bool savedIsABrick = field.Contains(saved) && BrickAt(saved);
  if (savedIsABrick && (inTheAir.empty() || (inTheAir.size() == 1 && inTheAir[0] == saved))) {
    currentBrick = saved;
  } else if (inTheAir.size() == 1) {
    // The record names another cell, or none: the one brick in the air is
    // the one that was falling, and it falls on.
    currentBrick = inTheAir[0];
  } else if (!inTheAir.empty()) {
    SettleLoadedBoard();
  } else if (BrickAt(SpawnCell())) {
    // Nothing in the air: the brick in the spawn cell came in last; it
    // lands at the next step, and only then can the game end.
    currentBrick = SpawnCell();
  } else {
    // A record without a falling brick on its board keeps the board: the
    // next brick enters.
    AfterMerge();
  }
}

void GameControllerFallingBricks::SettleLoadedBoard() {
  // Several bricks in the air: no play leaves a board so. Every brick falls
  // into the holes under it and merges as a landing would, then the next
  // brick enters: nothing hangs, and no brick stands where it could not.
  BeginMove();
  SetAnimating(true);
  engine::Ref<GameControllerFallingBricks> self = this;
  Normalize(landingSfx, [self](std::vector<Coords> moved) {
    if (auto* game = self.Get()) {
      game->Merge(std::move(moved), [self] {
        if (auto* again = self.Get()) again->AfterMerge();
      });
    }
  });
}

int GameControllerFallingBricks::GetRandomNumber() { return 1 << runtime().GetRandom().Range(1, 5); }

bool GameControllerFallingBricks::IsBrickNumber(int number) {
  return number >= 2 && number <= kLargestNumber && (number & (number - 1)) == 0;
}

int GameControllerFallingBricks::ColorIndexOf(int number) {
  if (number <= 0) return 0;
  return engine::mathf::RoundToInt(engine::mathf::Log(static_cast<float>(number), 2.0f)) - 1;
}

void GameControllerFallingBricks::SetNextNumber(int number) {
  nextNumber = number;
  if (NumberedBrick* preview = nextBrick.Get()) Renumber(*preview, number);
}

// ---------------------------------------------------------------- the fall timer

engine::FrameNeed GameControllerFallingBricks::NeedsFrames() const {
  // The landing and the cascade run as timed tasks of the bricks; the timer
  // only counts while a brick falls, on scaled time.
  if (isAnimating || isOver || (isFalling ? fallSpeed : speed) <= 0) return engine::FrameNeed::None;
  return engine::FrameNeed::ScaledTime;
}

void GameControllerFallingBricks::Frame() {
  if (isAnimating || isOver) return;
  timeSinceMoveDown += runtime().GetTime().DeltaTime();
  const float rate = isFalling ? fallSpeed : speed;
  if (rate <= 0) return;
  const float period = 1 / rate;
  if (timeSinceMoveDown < period) return;
  timeSinceMoveDown -= period;
  // One step a frame; after a stall the brick goes on at its pace instead of
  // catching up in a burst of steps.
  timeSinceMoveDown = std::min(timeSinceMoveDown, period);
  MoveDown();
}

bool GameControllerFallingBricks::Paused() const {
  return runtime().GetTime().TimeScale() <= 0;
}

void GameControllerFallingBricks::SetAnimating(bool value) {
  isAnimating = value;
  if (value) isMoved = false;
}

// ---------------------------------------------------------------- the falling brick

void GameControllerFallingBricks::PlaceCurrent(NumberedBrick& brick, Coords cell) {
  field.At(currentBrick) = nullptr;
  field.At(cell) = &brick;
  currentBrick = cell;
  // Steps are not animated: the brick is in its new cell at once.
  brick.rectTransform().anchoredPosition = GetBrickPosition(CellPoint(cell));
}

void GameControllerFallingBricks::MoveDown() {
  NumberedBrick* brick = BrickAt(currentBrick);
  if (!brick) return AfterMerge();
  const Coords below{currentBrick.x, currentBrick.y - 1};
  if (currentBrick.y > 0 && !BrickAt(below)) {
    PlaceCurrent(*brick, below);
    SaveGame();
    UpdateGhost();
    return;
  }
  // At rest since the last step: it lands now. The landing, its cascade and
  // the next brick are one move: their coins, score and board reach the
  // store together, so a program ended midway resumes from the last step.
  BeginMove();
  SetAnimating(true);
  UpdateGhost();
  Play(landingSfx);
  engine::Ref<GameControllerFallingBricks> self = this;
  brick->DoLandingAnimation([self] {
    if (auto* game = self.Get()) game->OnLanded();
  });
}

void GameControllerFallingBricks::OnLanded() {
  isAnimating = false;
  engine::Ref<GameControllerFallingBricks> self = this;
  Merge({currentBrick}, [self] {
    if (auto* game = self.Get()) game->AfterMerge();
  });
}

void GameControllerFallingBricks::AfterMerge() {
  isFalling = false;
  currentBrick = SpawnCell();
  if (BrickAt(currentBrick)) {
    isMoved = false;
    EndGame();
    UpdateGhost();
    return;
  }
  if (NumberedBrick* brick = SpawnBrick(currentBrick, nextNumber)) PassHitsThrough(*brick);
  ++brickSerial;
  SetNextNumber(GetRandomNumber());
  isMoved = true;
  SaveGame();
  EndMove();
  UpdateGhost();
}

void GameControllerFallingBricks::OnGameEnded() {
  if (NumberedBrick* preview = nextBrick.Get()) preview->gameObject().SetActive(false);
  if (NumberedBrick* shown = ghost.Get()) shown->gameObject().SetActive(false);
}

void GameControllerFallingBricks::Move(int column) {
  if (column < 0 || column >= field.Width()) return;
  const Coords to{column, currentBrick.y};
  NumberedBrick* brick = BrickAt(currentBrick);
  if (!brick || BrickAt(to)) return;
  // Saved with the next fall step.
  PlaceCurrent(*brick, to);
  UpdateGhost();
}

void GameControllerFallingBricks::SaveGame() {
  if (!gameState) return;
  gameState->SetCurrentBrick(currentBrick);
  gameState->SetNextBrick(nextNumber);
  SaveField();
}

std::optional<Coords> GameControllerFallingBricks::GhostCell() const {
  const NumberedBrick* shown = ghost.Get();
  if (!shown || !shown->gameObject().ActiveSelf()) return std::nullopt;
  return ghostCell;
}

void GameControllerFallingBricks::UpdateGhost() {
  NumberedBrick* shown = ghost.Get();
  if (!shown) return;
  const NumberedBrick* brick = BrickAt(currentBrick);
  Coords rest = currentBrick;
  while (rest.y > 0 && field.Contains(rest) && !BrickAt({rest.x, rest.y - 1})) --rest.y;
  // Nothing to show while the board is busy, or under a brick already at rest.
  const bool show = brick && !isAnimating && !isOver && rest != currentBrick;
  if (shown->gameObject().ActiveSelf() != show) shown->gameObject().SetActive(show);
  if (!show) return;
  ghostCell = rest;
  PlaceOnBoard(shown->gameObject(), rest);
  if (shown->Number() != brick->Number()) Renumber(*shown, brick->Number());
}

// ---------------------------------------------------------------- commands

void GameControllerFallingBricks::OnLeft() {
  if (isAnimating || isFalling || isOver || Paused()) return;
  // Steering arms the drop as a column touch does.
  isMoved = true;
  Move(currentBrick.x - 1);
}

void GameControllerFallingBricks::OnRight() {
  if (isAnimating || isFalling || isOver || Paused()) return;
  isMoved = true;
  Move(currentBrick.x + 1);
}

void GameControllerFallingBricks::OnTapMove(int column) {
  if (Paused()) return;
  // A slide on the strips while this brick drops or the board is busy
  // steers nothing; one after the next brick entered makes the press its own.
  if (isAnimating || isFalling || isOver) return;
  isMoved = true;
  if (pressedBrick) pressedBrick = brickSerial;
  const int x = currentBrick.x;
  if (column == x) return;
  // All or nothing: every cell on the way must be free and on the board.
  const int step = column < x ? -1 : 1;
  for (int c = x + step; c != column + step; c += step)
    if (c < 0 || c >= field.Width() || BrickAt({c, currentBrick.y})) return;
  Move(column);
}

void GameControllerFallingBricks::OnPress() { pressedBrick = brickSerial; }

void GameControllerFallingBricks::OnRelease() {
  // A press held through a landing drops nothing: the player let go of a
  // brick that is gone, and the new one must not fall at once.
  const bool own = pressedBrick == brickSerial;
  pressedBrick.reset();
  if (own) OnDown();
}

void GameControllerFallingBricks::OnDown() {
  if (isAnimating || isFalling || isOver || Paused()) return;
  if (!isMoved) {
    // The release of a press made before this brick was there: ignored once.
    isMoved = true;
    return;
  }
  isFalling = true;
  timeSinceMoveDown = 0;
  MoveDown();
}

}  // namespace numbricks
