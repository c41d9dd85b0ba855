// A game killed at any moment (SIGKILL: no destructor runs, no last save)
// must leave a store that holds the saves as they stood between two whole
// moves: the board, score, top score and coins of one move together, a
// finished game emptied together with its last move, never a coin without
// its board or a full board without its end.
//
// Every game of the carousel is played on the real main screen and the
// SQLite store by a bot that makes legal moves through real input until the
// game is over. A reference run records every state the store may hold (the
// saves after each move; in the falling-bricks game also after each fall
// step, which is saved on its own). Then the same run, with the same seeds,
// is started again and again in a child process and killed at random
// moments spread over the whole game; the store each kill leaves must be one
// of the recorded states, and not older than the last move the child had
// finished.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "board/board_geometry.h"
#include "board/grid.h"
#include "board/wave_algorithm.h"
#include "content/content.h"
#include "content/game_catalogue.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "games/blocks/game_controller_blocks.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"
#include "games/lines/game_controller.h"
#include "games/lines/game_controller_hexagonal.h"
#include "games/tapmerge/game_controller_tap_merge.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks {
namespace {

using Saves = std::map<std::string, engine::PreferenceValue>;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 11;
// A bound on one game, far above what a bot needs to end one.
constexpr int kMaxMoves = 400;
// Frames a move may take to settle before the bot gives up on it.
constexpr int kMaxSettleFrames = 600;
// Frames of a slow machine: every animation still takes several, so a kill
// lands in the middle of moves as often as between them.
constexpr float kFrame = 1.0f / 30;

// The main screen on the SQLite store in dir, showing one game, and a bot
// that plays it. The same table with the same seeds plays the same game.
class Table {
 public:
  Table(const std::filesystem::path& dir, const std::string& gameId)
      : prefs_(dir), runtime_(prefs_, kSeed), driver_(runtime_), random_(kSeed) {
    runtime_.GetLog().SetEcho(false);
    testing_support::MarkHowTosSeen(prefs_);
    content::RegisterContent(runtime_);
    runtime_.LoadScene(content::kMainScene);
    driver_.Step(kFrame);
    for (std::size_t i = 0; i < content::ShippedGames().size() && Id() != gameId; ++i) {
      if (engine::GameObject* next = runtime_.ActiveScene().FindActive("Navigation/Next")) driver_.Click(*next);
      driver_.Step(kFrame);
    }
    if (Id() != gameId) throw std::runtime_error("the carousel has no game " + gameId);
    // Every merge drops a coin: each is a write the move must keep with its board.
    if (BrickGame* game = Game()) game->coinProbability = 1;
    Settle();
  }

  engine::SqlitePreferences& Prefs() { return prefs_; }
  UserProgress& Progress() { return UserProgress::Current(runtime_); }
  BrickGame* Game() { return testing_support::ShownGameOf<BrickGame>(runtime_.ActiveScene()); }
  std::string Id() { return Game() ? Game()->gameObject().Name() : std::string(); }

  // One legal move of the game shown, played until it has settled. False
  // when the game is over or has no move left. onStep runs after each frame
  // of a brick's fall, whose every step the falling-bricks game saves.
  bool Move(const std::function<void()>& onStep) {
    BrickGame* game = Game();
    if (!game || game->IsOver()) return false;
    bool moved = false;
    if (auto* blocks = dynamic_cast<GameControllerBlocks*>(game))
      moved = MoveBlocks(*blocks);
    else if (auto* falling = dynamic_cast<GameControllerFallingBricks*>(game))
      moved = MoveFalling(*falling, onStep);
    else if (auto* tapMerge = dynamic_cast<GameControllerTapMerge*>(game))
      moved = MoveTapMerge(*tapMerge);
    else if (auto* lines = dynamic_cast<GameController*>(game))
      moved = MoveLines(*lines);
    Settle();
    return moved;
  }

 private:
  int Pick(std::size_t count) { return static_cast<int>(random_() % count); }

  // Frames until nothing moves any more: the move and its animations are over.
  void Settle() {
    for (int frame = 0; frame < kMaxSettleFrames; ++frame) {
      BrickGame* game = Game();
      if (!runtime_.ActiveScene().HasPendingWork() && (!game || !game->IsAnimating() || game->IsOver())) return;
      driver_.Step(kFrame);
    }
  }

  // The cell objects of the lines board by cell: clicks on empty cells go there.
  engine::GameObject* CellObject(GameController& game, Coords cell) {
    const engine::Vec2 at = game.CellPosition(cell);
    for (engine::GameObject* child : game.fieldTransform->Children())
      if (child->Name() == "Cell" && child->rect.anchoredPosition == at) return child;
    return nullptr;
  }

  bool MoveLines(GameController& game) {
    const Coords size = game.bricksCount;
    const bool hexagonal = dynamic_cast<GameControllerHexagonal*>(&game) != nullptr;
    const auto neighbours = [&](Coords c) {
      return hexagonal ? HexagonalAdjacentCoords(c, size.x, size.y) : SquareAdjacentCoords(c, size.x, size.y);
    };
    Grid<bool> taken(size);
    std::vector<Coords> bricks;
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (game.BrickAt({x, y})) {
          taken.At({x, y}) = true;
          bricks.push_back({x, y});
        }
    // A brick with somewhere to go, and one of the cells it can reach.
    while (!bricks.empty()) {
      const std::size_t at = static_cast<std::size_t>(Pick(bricks.size()));
      const Coords from = bricks[at];
      const std::vector<Coords> reach = WaveAlgorithm::GetArea(taken, from, neighbours, [](bool t) { return !t; });
      if (reach.size() < 2) {
        bricks.erase(bricks.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
      engine::GameObject* to = CellObject(game, reach[1 + static_cast<std::size_t>(Pick(reach.size() - 1))]);
      if (!to) return false;
      driver_.Click(game.BrickAt(from)->gameObject());
      driver_.Click(*to);
      return game.BrickAt(from) == nullptr;
    }
    return false;
  }

  bool MoveTapMerge(GameControllerTapMerge& game) {
    std::vector<Coords> mergeable;
    const auto number = [&](Coords c) {
      const NumberedBrick* brick = game.BrickAt(c);
      return brick ? brick->Number() : 0;
    };
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y) {
        const int n = number({x, y});
        if (n > 0 && (number({x + 1, y}) == n || number({x, y + 1}) == n || number({x - 1, y}) == n ||
                      number({x, y - 1}) == n))
          mergeable.push_back({x, y});
      }
    if (mergeable.empty()) return false;
    driver_.Click(game.BrickAt(mergeable[static_cast<std::size_t>(Pick(mergeable.size()))])->gameObject());
    return true;
  }

  void Key(engine::Key key) {
    engine::Input::Current(runtime_).QueueKey(key, true);
    engine::Input::Current(runtime_).QueueKey(key, false);
    driver_.Step(kFrame);
  }

  // Steps the falling brick sideways, drops it and waits for its landing
  // and the next brick: every fall step on the way is a saved state.
  bool MoveFalling(GameControllerFallingBricks& game, const std::function<void()>& onStep) {
    const engine::Key side = Pick(2) == 0 ? engine::Key::Left : engine::Key::Right;
    for (int presses = Pick(static_cast<std::size_t>(game.bricksCount.x / 2 + 1)); presses > 0 && !game.IsFalling();
         --presses) {
      Key(side);
      onStep();
    }
    Key(engine::Key::Down);
    onStep();
    bool landed = false;
    for (int frame = 0; frame < kMaxSettleFrames && !game.IsOver(); ++frame) {
      landed = landed || game.IsAnimating();
      if (landed && !game.IsAnimating()) break;
      driver_.Step(kFrame);
      onStep();
    }
    return true;
  }

  bool MoveBlocks(GameControllerBlocks& game) {
    struct Option {
      int slot;
      Coords cell;
    };
    std::vector<Option> options;
    for (int slot = 0; slot < static_cast<int>(game.figureControllers.size()); ++slot)
      for (int x = 0; x < game.bricksCount.x; ++x)
        for (int y = 0; y < game.bricksCount.y; ++y)
          if (game.IsCanPlaceFigure(x, y, *game.figureControllers[static_cast<std::size_t>(slot)]))
            options.push_back({slot, {x, y}});
    if (options.empty()) return false;
    const Option pick = options[static_cast<std::size_t>(Pick(options.size()))];
    const engine::Vec2 press =
        engine::HeadlessDriver::Centre(game.figureControllers[static_cast<std::size_t>(pick.slot)]->gameObject());
    const std::optional<engine::Vec2> target = game.PointerForCell(pick.slot, pick.cell);
    if (!target) return false;
    // Held until the pick-up glide has brought the figure under the pointer.
    driver_.Down(press);
    driver_.Move(*target);
    driver_.RunFor(2 * FigureController::kGlideSeconds, kFrame);
    driver_.Up(*target);
    return true;
  }

  engine::SqlitePreferences prefs_;
  engine::Runtime runtime_;
  engine::HeadlessDriver driver_;
  std::mt19937_64 random_;
};

// Every state the store may hold over one game, in the order it holds them.
struct Reference {
  std::vector<Saves> states;
  // The last state reached when the bot's move n had settled (n = 0: before
  // the first move).
  std::vector<std::size_t> afterMove;
  // The moves that write more than the board: a coin, the end of the game.
  // A kill in one of them is what could tear a move apart.
  std::vector<std::int32_t> coinOrEnd;
  double secondsPerMove = 0;
  int merges = 0;
  bool over = false;

  std::int32_t Moves() const { return static_cast<std::int32_t>(afterMove.size()) - 1; }
};

// The index of the state between from and to (both included) that the saves
// equal, if there is one.
std::optional<std::size_t> FindState(const Reference& reference, const Saves& saves, std::size_t from,
                                     std::size_t to) {
  for (std::size_t i = from; i <= to && i < reference.states.size(); ++i)
    if (reference.states[i] == saves) return i;
  return std::nullopt;
}

Reference Record(const std::string& gameId) {
  testing_support::ScopedTempDir dir;
  Reference reference;
  const auto start = Clock::now();
  Table table(dir.Path(), gameId);
  const auto note = [&] {
    Saves saves = table.Prefs().All();
    if (reference.states.empty() || reference.states.back() != saves) reference.states.push_back(std::move(saves));
  };
  // Only the falling-bricks game saves between moves: each fall step.
  const bool stepsAreSaved = dynamic_cast<GameControllerFallingBricks*>(table.Game()) != nullptr;
  const auto onStep = [&] {
    if (stepsAreSaved && !table.Game()->IsAnimating()) note();
  };
  note();
  reference.afterMove.push_back(reference.states.size() - 1);
  UserProgress& progress = table.Progress();
  const auto score = [&] { return progress.GetGameState<GameState>(gameId)->Score(); };
  while (reference.Moves() < kMaxMoves) {
    const int coins = progress.Coins();
    const int before = score();
    if (!table.Move(onStep)) break;
    note();
    reference.afterMove.push_back(reference.states.size() - 1);
    reference.merges += score() > before;
    if (progress.Coins() != coins || table.Game()->IsOver()) reference.coinOrEnd.push_back(reference.Moves());
  }
  reference.over = table.Game()->IsOver();
  const std::chrono::duration<double> took = Clock::now() - start;
  reference.secondsPerMove = took.count() / std::max(1, reference.Moves());
  return reference;
}

// Runs in the child: the same game as the reference, reporting each settled
// move, then waits to be killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, const std::string& gameId, int reportFd) {
  try {
    Table table(dir, gameId);
    std::int32_t move = 0;
    if (::write(reportFd, &move, sizeof move) != sizeof move) ::_exit(3);
    while (move < kMaxMoves && table.Move([] {})) {
      ++move;
      if (::write(reportFd, &move, sizeof move) != sizeof move) ::_exit(3);
    }
    for (;;) ::pause();
  } catch (...) {
    ::_exit(4);
  }
}

// Reads reports until the child has sent target (or the pipe ends); the last one read.
std::optional<std::int32_t> WaitForReport(int fd, std::int32_t target) {
  std::optional<std::int32_t> last;
  std::int32_t value = 0;
  while ((!last || *last < target) && ::read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

std::optional<std::int32_t> DrainReports(int fd, std::optional<std::int32_t> last) {
  std::int32_t value = 0;
  while (::read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

std::string Text(const std::optional<engine::PreferenceValue>& value) {
  if (!value) return "(none)";
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  return std::to_string(std::get<std::int64_t>(*value));
}

// The keys where the saves differ from the state expected, both values each.
std::string Differences(const Saves& saves, const Saves& expected) {
  std::map<std::string, std::pair<std::optional<engine::PreferenceValue>, std::optional<engine::PreferenceValue>>>
      keys;
  for (const auto& [key, value] : saves) keys[key].first = value;
  for (const auto& [key, value] : expected) keys[key].second = value;
  std::string text;
  for (const auto& [key, values] : keys)
    if (values.first != values.second)
      text += "\n  " + key + ": " + Text(values.first) + "\n    the move before left: " + Text(values.second);
  return text;
}

// The store a kill left, against the reference: a failure message, empty
// when it holds the state between two moves around the last one reported.
std::string CheckKilledStore(const std::filesystem::path& dir, const Reference& reference, std::int32_t lastMove) {
  std::vector<std::string> errors;
  engine::SqlitePreferences reopened(dir, [&](const std::string& e) { errors.push_back(e); });
  if (reopened.RecoveredFromDamage()) return "the save file was damaged";
  if (!errors.empty()) return "the save file reports: " + errors.front();
  const Saves saves = reopened.All();
  const std::size_t floor = reference.afterMove[static_cast<std::size_t>(lastMove)];
  const std::size_t ceiling =
      reference.afterMove[static_cast<std::size_t>(std::min(lastMove + 1, reference.Moves()))];
  if (FindState(reference, saves, floor, ceiling)) return "";
  const auto anywhere = FindState(reference, saves, 0, reference.states.size() - 1);
  return (anywhere ? "the saves of state " + std::to_string(*anywhere) + ", not of states " + std::to_string(floor) +
                         ".." + std::to_string(ceiling)
                   : std::string("saves that no whole move leaves")) +
         ":" + Differences(saves, reference.states[floor]);
}

// Under the sanitizers a game plays some twenty-five times slower: there
// each game is killed once, in the move that ends it, and the full spread of
// kills runs in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsPerGame = 1;
#else
constexpr int kKillsPerGame = 10;
#endif

TEST(KilledGame, EveryKillLeavesTheSavesOfAWholeMove) {
  std::mt19937 random(std::random_device{}());
  int kills = 0, survived = 0;
  for (const GamePreset& preset : content::ShippedGames()) {
    const std::string id = preset.name;
    const Reference reference = Record(id);
    const std::int32_t moves = reference.Moves();
    ASSERT_TRUE(reference.over) << id << ": the bot did not end the game in " << moves << " moves";
    // What the kills are meant to cut through.
    ASSERT_GT(reference.merges, 0) << id << ": no merge in the whole game";
    ASSERT_GT(reference.coinOrEnd.size(), 1u) << id << ": no coin dropped in the whole game";
    std::printf("%s: %d moves, %zu states, %zu with a coin or the end, %.2f ms a move\n", id.c_str(), moves,
                reference.states.size(), reference.coinOrEnd.size(), reference.secondsPerMove * 1e3);
    std::uniform_int_distribution<std::size_t> pickRisky(0, reference.coinOrEnd.size() - 1);
    std::uniform_real_distribution<double> delay(0, 1.5 * reference.secondsPerMove);

    for (int round = 0; round < kKillsPerGame; ++round) {
      // The child is killed during a move that writes a coin or ends the
      // game, at a random moment of it (or a little after). The first round
      // kills it in the move that ends the game.
      const std::int32_t killedIn = round == 0 ? moves : reference.coinOrEnd[pickRisky(random)];
      testing_support::ScopedTempDir dir;
      int pipeFds[2];
      ASSERT_EQ(::pipe(pipeFds), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(pipeFds[0]);
        PlayUntilKilled(dir.Path(), id, pipeFds[1]);
      }
      ::close(pipeFds[1]);
      auto last = WaitForReport(pipeFds[0], killedIn - 1);
      std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
      ASSERT_EQ(::kill(child, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << id << ": the child stopped by itself, status " << status;
      ++kills;
      last = DrainReports(pipeFds[0], last);
      ::close(pipeFds[0]);
      ASSERT_TRUE(last) << id << ": the child reported nothing before the kill";
      const std::string problem = CheckKilledStore(dir.Path(), reference, *last);
      if (problem.empty())
        ++survived;
      else
        ADD_FAILURE() << id << ", killed after move " << *last << " of " << moves << ": " << problem;
    }
  }
  std::printf("killed %d times mid-game; %d kills left the saves of a whole move\n", kills, survived);
  RecordProperty("kills", kills);
  RecordProperty("killsSurvived", survived);
  EXPECT_EQ(survived, kills);
}

}  // namespace
}  // namespace numbricks
