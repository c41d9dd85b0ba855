#include "games/common/brick_game.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/point_along.h"
#include "board/wave_algorithm.h"
#include "common/saturating.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "games/common/coin_effect.h"
#include "progress/record_text.h"
#include "progress/score_keeper.h"
#include "progress/undo_step.h"

namespace numbricks {
namespace {

engine::Vec2 CellPoint(Coords c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

std::size_t IndexOf(Coords c, int height) {
  return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(c.y);
}

}  // namespace

// ---------------------------------------------------------------- the record

std::vector<int> BrickGame::EncodeField() const {
  const int height = field.Height();
  std::vector<int> cells(static_cast<std::size_t>(field.Width()) * static_cast<std::size_t>(height), 0);
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < height; ++y)
      if (const NumberedBrick* brick = field[x][y].Get()) cells[IndexOf({x, y}, height)] = brick->Number();
  return cells;
}

int BrickGame::LargestOnBoard() const {
  int largest = 0;
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (const NumberedBrick* brick = field[x][y].Get()) largest = std::max(largest, brick->Number());
  return largest;
}

bool BrickGame::LoadField() {
  if (!record_) return false;
  const std::vector<int> saved = record_->GetField();
  const int width = field.Width();
  const int height = field.Height();
  // Any other length is a finished game or a board of another size.
  if (saved.empty() || saved.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (const int number = saved[IndexOf({x, y}, height)]; number > 0) SpawnBrick({x, y}, number);
  return true;
}

void BrickGame::SaveField() {
  if (isOver || !record_) return;
  record_->SetField(EncodeField());
  UserProgress::Current(runtime()).SaveGameState(Id());
}

std::unique_ptr<GameState> BrickGame::RecordAsItStands() const {
  if (!record_) return nullptr;
  std::unique_ptr<GameState> now = record_->Clone();
  now->SetField(EncodeField());
  return now;
}

void BrickGame::BeginMove() {
  if (movesUnderWay_++ > 0) return;
  engine::Random& chance = runtime().GetRandom();
  UndoStep& undo = runtime().ClassWide<UndoStep>();
  // A move played again after a step back draws what the move taken back drew.
  if (auto replay = undo.TakeChance(Id())) chance.SetState(*replay);
  if (record_) {
    UserProgress& progress = UserProgress::Current(runtime());
    const GameScores* scores = progress.Scores(Id());
    undo.BeginMove(Id(), {RecordAsItStands(), progress.Coins(), chance.State(),
                          scores ? std::optional<GameScores>(*scores) : std::nullopt});
  }
  moveBatch_ = UserProgress::Current(runtime()).BeginBatch();
  recordBeforeMove_ = record_ ? record_->Clone() : nullptr;
  coinsThisMove_ = 0;
}

void BrickGame::EndMove() {
  if (movesUnderWay_ == 0) return;
  if (--movesUnderWay_ > 0) return;
  // Counted in the move's own transaction.
  runtime().ClassWide<ScoreKeeper>().CountMove(Id(), LargestOnBoard());
  moveBatch_.End();
  const UserProgress& progress = UserProgress::Current(runtime());
  runtime().ClassWide<UndoStep>().EndMove(progress.Coins(), progress.PurchasedItems().size());
}

void BrickGame::OnDestroy() {
  if (movesUnderWay_ > 0 && !isOver) TakeBackMove();
  movesUnderWay_ = 0;
  moveBatch_.End();
}

void BrickGame::TakeBackMove() {
  runtime().ClassWide<UndoStep>().Forget();
  UserProgress& progress = UserProgress::Current(runtime());
  // Inside the move's batch: the store goes straight back to the state before it.
  if (coinsThisMove_ > 0) progress.SetCoins(progress.Coins() - coinsThisMove_);
  coinsThisMove_ = 0;
  if (!record_ || !recordBeforeMove_) return;
  // Through its saved form, as the store would give it back.
  ReadRecordJson(recordBeforeMove_->ToJson(), *record_);
  record_->SetScore(record_->Score());  // the score counters follow
  progress.SaveGameState(Id());
}

void BrickGame::EndGame() {
  if (isOver) return;
  isOver = true;
  isAnimating = true;
  // A finished game has no step back.
  runtime().ClassWide<UndoStep>().Forget();
  // The end, its last move and the scores they make are saved together,
  // whether the end came with a move or with the board found finished.
  SaveBatch end = UserProgress::Current(runtime()).BeginBatch();
  ScoreKeeper& keeper = runtime().ClassWide<ScoreKeeper>();
  if (movesUnderWay_ > 0) keeper.CountMove(Id(), LargestOnBoard());
  if (record_) keeper.FinishGame(Id(), record_->Score(), LargestOnBoard());
  // The empty board marks the game finished: the next start deals a fresh one.
  if (record_) {
    record_->SetField({});
    UserProgress::Current(runtime()).SaveGameState(Id());
  }
  // The end belongs to the move that brought it; no move goes on after it.
  movesUnderWay_ = 0;
  moveBatch_.End();
  end.End();
  OnGameEnded();
  OnGameOver();
}

// ---------------------------------------------------------------- bricks

NumberedBrick* BrickGame::SpawnBrick(Coords cell, int number) {
  if (!brickPrefab || !field.Contains(cell)) return nullptr;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject& object = scene.Instantiate(*brickPrefab, fieldTransform.Get());
  auto* brick = object.GetComponent<NumberedBrick>();
  if (!brick) {
    scene.Destroy(object);
    return nullptr;
  }
  PlaceOnBoard(object, cell);
  brick->JoinUnderTravellingBricks();
  Renumber(*brick, number);
  field.At(cell) = brick;
  brick->PointerClick.Subscribe(*this, [this](Brick& clicked) { OnBrickClick(clicked); });
  return brick;
}

void BrickGame::Renumber(NumberedBrick& brick, int number) const {
  brick.SetNumber(number);
  brick.SetColorIndex(GetColorIndex(number));
}

std::optional<Coords> BrickGame::FindCell(const NumberedBrick& brick) const {
  for (int x = 0; x < field.Width(); ++x)
    for (int y = 0; y < field.Height(); ++y)
      if (field[x][y].Get() == &brick) return Coords{x, y};
  return std::nullopt;
}

// ---------------------------------------------------------------- merging

std::vector<Coords> BrickGame::GroupAt(Coords cell) const {
  if (!field.Contains(cell) || !field.At(cell)) return {};
  const int number = field.At(cell)->Number();
  const auto same = [number](const engine::Ref<NumberedBrick>& c) { return c && c->Number() == number; };
  return WaveAlgorithm::GetArea(field, cell, Neighbours(), same);
}

std::optional<BrickGame::BrickPaths> BrickGame::TakeGroup(Coords cell, int minSize, std::vector<Coords>* members) {
  const std::vector<Coords> group = GroupAt(cell);
  if (group.empty() || static_cast<int>(group.size()) < minSize) return std::nullopt;
  const int number = field.At(cell)->Number();
  const auto same = [number](const engine::Ref<NumberedBrick>& c) { return c && c->Number() == number; };

  // Every path is searched while the whole group is still in the grid, so it
  // runs through the group's cells only and ends at the target cell.
  auto paths = std::make_shared<std::vector<BrickPath>>();
  for (Coords member : group) {
    if (member == cell) continue;
    std::vector<Coords> path = WaveAlgorithm::GetPath(field, member, cell, Neighbours(), same);
    if (!path.empty()) path.erase(path.begin());
    paths->push_back({field.At(member), std::move(path)});
  }
  // The gathering bricks leave the grid now and stay on screen while they travel.
  for (Coords member : group)
    if (member != cell) field.At(member) = nullptr;
  if (members) members->insert(members->end(), group.begin(), group.end());
  return paths;
}

void BrickGame::AnimateMerge(BrickPaths paths, Callback onComplete) {
  // Every brick of the group travels on one clock, one cell per step: a brick
  // with k cells to go sets off when the longest path is down to k, so all of
  // them reach the target cell together, after one step per cell of the
  // longest path. The clock runs on through the cells, so whatever a frame
  // has left over after a cell is travel on the next one: no stop and no hop
  // at the cells.
  struct Travel {
    engine::Ref<NumberedBrick> brick;
    std::vector<engine::Vec2> points;  // where it stands, then its path's cells
    double setsOffAfter = 0;           // steps it waits
  };
  std::size_t longest = 0;
  for (const BrickPath& p : *paths) longest = std::max(longest, p.path.size());
  auto travels = std::make_shared<std::vector<Travel>>();
  float step = 0;
  for (const BrickPath& p : *paths) {
    NumberedBrick* brick = p.brick.Get();
    if (!brick) continue;
    Travel travel{p.brick, {brick->rectTransform().anchoredPosition}, static_cast<double>(longest - p.path.size())};
    for (Coords cell : p.path) travel.points.push_back(GetBrickPosition(CellPoint(cell)));
    // Bricks of one template share their step; should they not, the slowest sets it.
    step = std::max(step, brick->TravelDuration());
    // One still on a path of its own is gathered from where it stands.
    brick->StopTravel();
    brick->RaiseAboveOtherBricks();
    travels->push_back(std::move(travel));
  }
  const double duration = static_cast<double>(longest) * step;
  auto elapsed = std::make_shared<double>(0.0);
  const engine::Time& time = runtime().GetTime();
  // The game's own task: it ends with the game, and its callback with it.
  StartTask([this, travels, step, duration, elapsed, &time, onComplete = std::move(onComplete)] {
    // Counted from the frame the travel starts in, as every timed move is.
    *elapsed += time.DeltaTime();
    const bool arrived = TravelOver(*elapsed, duration);
    for (const Travel& travel : *travels) {
      NumberedBrick* brick = travel.brick.Get();
      if (!brick) continue;
      brick->rectTransform().anchoredPosition =
          arrived ? travel.points.back() : PointAlong(travel.points, *elapsed / step - travel.setsOffAfter);
    }
    if (!arrived) return false;
    for (const Travel& travel : *travels)
      if (NumberedBrick* brick = travel.brick.Get()) gameObject().GetScene().Destroy(brick->gameObject());
    if (onComplete) onComplete();
    return true;
  });
}

void BrickGame::Normalize(const engine::Ref<PlaySfx>& landingSfx, SettleCallback onComplete) {
  auto moved = std::make_shared<std::vector<Coords>>();
  for (int x = 0; x < field.Width(); ++x) {
    for (int y = 0; y < field.Height(); ++y) {
      NumberedBrick* brick = field[x][y].Get();
      if (!brick) continue;
      int t = y;
      while (t > 0 && !field[x][t - 1]) --t;
      if (t == y) continue;
      field[x][t] = brick;
      field[x][y] = nullptr;
      moved->push_back({x, t});
      const bool first = moved->size() == 1;
      engine::Ref<NumberedBrick> mover = brick;
      brick->DoLocalMove(GetBrickPosition(CellPoint({x, t})), [mover, first, landingSfx, moved, onComplete] {
        NumberedBrick* landed = mover.Get();
        if (!landed) return;
        if (!first) {
          landed->DoLandingAnimation();
          return;
        }
        Play(landingSfx);
        landed->DoLandingAnimation([moved, onComplete] {
          if (onComplete) onComplete(*moved);
        });
      });
    }
  }
  if (moved->empty() && onComplete) onComplete({});
}

void BrickGame::RollCoin(const NumberedBrick& at) {
  engine::Runtime& rt = runtime();
  if (rt.GetRandom().Range(0.0f, 1.0f) >= coinProbability) return;
  UserProgress& progress = UserProgress::Current(runtime());
  const int before = progress.Coins();
  progress.SetCoins(SaturatingAdd(before, 1));
  if (movesUnderWay_ > 0) coinsThisMove_ += progress.Coins() - before;
  auto effect = rt.GetAssets().Load<engine::Prefab>(kCoinEffect);
  if (!effect) return;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject* board = fieldTransform.Get();
  engine::GameObject& copy = scene.Instantiate(*effect, board ? board->Parent() : nullptr);
  engine::layout::SetWorldPosition(copy, engine::layout::WorldPosition(at.gameObject()));
  scene.Destroy(copy, kCoinEffectLifetime);
}

void BrickGame::ShowScoreGain(const NumberedBrick& at, int points) {
  auto effect = runtime().GetAssets().Load<engine::Prefab>(kScoreGainEffect);
  if (!effect) return;
  engine::Scene& scene = gameObject().GetScene();
  engine::GameObject* board = fieldTransform.Get();
  engine::GameObject& copy = scene.Instantiate(*effect, board ? board->Parent() : nullptr);
  // Its lower edge on the brick's upper one, so the points never cover the
  // number they were scored for.
  const engine::Rect brick = engine::layout::WorldBounds(at.gameObject());
  const float height = engine::layout::WorldBounds(copy).height;
  engine::layout::SetWorldPosition(copy, {brick.Center().x, brick.y + brick.height + height / 2});
  if (auto* text = copy.GetComponent<engine::ui::Text>()) text->text = "+" + std::to_string(points);
  scene.Destroy(copy, kScoreGainLifetime);
}

void BrickGame::Play(const engine::Ref<PlaySfx>& sfx) {
  if (PlaySfx* player = sfx.Get()) player->Play();
}

}  // namespace numbricks
