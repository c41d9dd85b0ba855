#include "games/tapmerge/game_controller_tap_merge.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/saturating.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

// Groups of two merge: one equal neighbour is enough.
constexpr int kSmallestGroup = 2;
// New numbers run from 1 up to one below the largest number on the board,
// held between these bounds: 1..3 at first, 1..5 at most.
constexpr int kLowestNewBound = 4;
constexpr int kHighestNewBound = 6;

engine::Vec2 CellPoint(Coords c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

}  // namespace

// ---------------------------------------------------------------- start-up

void GameControllerTapMerge::Start() {
  field = Grid<engine::Ref<NumberedBrick>>(bricksCount);
  gameState = FetchRecord<GameState>();
  // A fresh board is first written when its first tap completes.
  if (!LoadField()) {
    gameState->SetScore(0);
    SpawnStartingBricks();
    return;
  }
  // A saved board without two equal neighbours has no tap left: it ends now.
  CheckGameOver();
}

void GameControllerTapMerge::SpawnStartingBricks() {
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y) SpawnBrick({x, y}, GetRandomNumber());
}

int GameControllerTapMerge::GetRandomNumber() const {
  int largest = 0;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (const NumberedBrick* brick = field[x][y].Get()) largest = std::max(largest, brick->Number());
  const int bound = std::clamp(largest, kLowestNewBound, kHighestNewBound);
  return runtime().GetRandom().Range(1, bound);
}

int GameControllerTapMerge::ColorIndexOf(int number) { return std::max(number - 1, 0); }

// ---------------------------------------------------------------- the move

void GameControllerTapMerge::OnBrickClick(Brick& clicked) {
  if (isOver) return;
  auto* brick = dynamic_cast<NumberedBrick*>(&clicked);
  if (!brick) return;
  if (isAnimating) {
    if (refilling_) keptTap_ = brick;
    return;
  }
  Tap(*brick);
}

void GameControllerTapMerge::ActivateCell(Coords cell) {
  if (NumberedBrick* brick = BrickAt(cell)) OnBrickClick(*brick);
}

void GameControllerTapMerge::Tap(NumberedBrick& brick) {
  const std::optional<Coords> cell = FindCell(brick);
  if (!cell) return;
  isAnimating = true;
  // A brick without an equal neighbour merges nothing: no move begins, so
  // the last real move stays the one a step back takes back.
  const bool merges = static_cast<int>(GroupAt(*cell).size()) >= kSmallestGroup;
  if (merges) BeginMove();
  const engine::Ref<NumberedBrick> target = &brick;
  const std::optional<BrickPaths> paths = merges ? TakeGroup(*cell, kSmallestGroup) : std::nullopt;
  if (!paths) {
    Refuse(brick);
    // Nothing left the board, so the refill finds nothing to fill: it only
    // saves and looks for a move.
    SpawnNewBricks();
    return;
  }
  AnimateMerge(*paths, [this, target] { OnGathered(target); });
}

void GameControllerTapMerge::Refuse(NumberedBrick& brick) {
  if (auto* animator = brick.gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(kRefusedTrigger);
  Play(refusedSfx);
}

void GameControllerTapMerge::OnGathered(engine::Ref<NumberedBrick> target) {
  Play(mergingSfx);
  NumberedBrick* brick = target.Get();
  if (!brick) {
    OnMergeShown(target);
    return;
  }
  // Up by one however many bricks took part; the score rises by the new number.
  Renumber(*brick, SaturatingAdd(brick->Number(), 1));
  brick->gameObject().SetAsLastSibling();
  brick->DoMergingAnimation([this, target] { OnMergeShown(target); });
  gameState->SetScore(SaturatingAdd(gameState->Score(), brick->Number()));
  ShowScoreGain(*brick, brick->Number());
}

void GameControllerTapMerge::OnMergeShown(engine::Ref<NumberedBrick> target) {
  if (const NumberedBrick* brick = target.Get()) {
    const int coins = UserProgress::Current(runtime()).Coins();
    RollCoin(*brick);
    if (UserProgress::Current(runtime()).Coins() != coins) Play(coinSfx);
  }
  Normalize(landingSfx, [this](const std::vector<Coords>&) { SpawnNewBricks(); });
}

// ---------------------------------------------------------------- the refill and the end

void GameControllerTapMerge::SpawnNewBricks() {
  isAnimating = true;
  const int height = field.Height();
  struct Drop {
    NumberedBrick* brick;
    Coords cell;
  };
  std::vector<Drop> drops;
  int lowestEmptyRow = INT_MAX;
  // Bottom row first, so the lowest row with a gap is known at the first gap.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < field.Width(); ++x) {
      if (field[x][y]) continue;
      lowestEmptyRow = std::min(lowestEmptyRow, y);
      if (NumberedBrick* brick = SpawnBrick({x, y}, GetRandomNumber())) drops.push_back({brick, {x, y}});
    }
  }
  // The refilled board is saved at once, while its new bricks still fall.
  SaveField();
  if (drops.empty()) {
    OnRefilled();
    return;
  }

  refilling_ = true;
  // Every new brick is lifted by the same rows, so the lowest of them starts
  // just above the top row and the refill falls in as one block.
  const int lift = height - lowestEmptyRow;
  // Counted in full before any drop starts: a drop may land at once.
  auto left = std::make_shared<int>(static_cast<int>(drops.size()));
  for (const Drop& drop : drops) {
    NumberedBrick& brick = *drop.brick;
    const float moveDuration = brick.moveDuration;
    if (dropDuration > 0) brick.moveDuration = dropDuration;
    brick.rectTransform().anchoredPosition = GetBrickPosition(CellPoint({drop.cell.x, drop.cell.y + lift}));
    engine::Ref<NumberedBrick> falling = &brick;
    brick.DoLocalMove(GetBrickPosition(CellPoint(drop.cell)), [this, falling, moveDuration, left] {
      if (NumberedBrick* landed = falling.Get()) {
        landed->moveDuration = moveDuration;
        landed->DoLandingAnimation();
      }
      if (--*left > 0) return;
      Play(dropSfx);
      OnRefilled();
    });
  }
}

void GameControllerTapMerge::OnRefilled() {
  refilling_ = false;
  isAnimating = false;
  const engine::Ref<NumberedBrick> kept = std::exchange(keptTap_, engine::Ref<NumberedBrick>{});
  // One check per refill, however many bricks it brought: the game ends once.
  CheckGameOver();
  EndMove();
  if (isOver) return;
  if (NumberedBrick* brick = kept.Get()) Tap(*brick);
}

void GameControllerTapMerge::CheckGameOver() {
  const auto equal = [this](Coords a, Coords b) {
    const NumberedBrick* first = field.At(a).Get();
    const NumberedBrick* second = field.At(b).Get();
    return first && second && first->Number() == second->Number();
  };
  // Each pair of neighbours once: the one to the right and the one above.
  for (int x = 0; x < field.Width(); ++x) {
    for (int y = 0; y < field.Height(); ++y) {
      if (x + 1 < field.Width() && equal({x, y}, {x + 1, y})) return;
      if (y + 1 < field.Height() && equal({x, y}, {x, y + 1})) return;
    }
  }
  EndGame();
}

}  // namespace numbricks
