// A game killed at any moment (SIGKILL: no destructor runs, no last save)
// must leave a store that holds the saves as they stood between two whole
// moves: the board, score, top score and coins of one move together, a
// finished game emptied together with its last move, never a coin without
// its board or a full board without its end.
//
// Every game of the carousel is played on the real main screen and the
// SQLite store by its own automatic player, which makes legal moves through
// real input until the game is over. A reference run records every state the store may hold (the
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

#include "content/content.h"
#include "content/game_catalogue.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "games/common/brick_game.h"
#include "shell/auto_player.h"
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

// The main screen on the SQLite store in dir, showing one game, and the
// game's own automatic player (from its catalogue entry) playing it with
// short frames. The same table with the same seeds plays the same game.
class Table : public AutoPlayerHands {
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
    const GamePreset* preset = content::FindGame(content::ShippedGames(), gameId);
    if (!preset || !preset->autoPlayer) throw std::runtime_error("the game " + gameId + " has no automatic player");
    // Every merge drops a coin: each is a write the move must keep with its board.
    Game()->coinProbability = 1;
    player_ = preset->autoPlayer(*Game(), *this, random_, {});
    Settle();
  }

  engine::SqlitePreferences& Prefs() { return prefs_; }
  UserProgress& Progress() { return UserProgress::Current(runtime_); }
  BrickGame* Game() { return testing_support::ShownGameOf<BrickGame>(runtime_.ActiveScene()); }
  std::string Id() { return Game() ? Game()->gameObject().Name() : std::string(); }

  // One legal move of the game shown, played until it has settled. False
  // when the game is over or has no move left. onStep runs after each frame
  // of the move, so a brick's fall, whose every step the falling-bricks game
  // saves, is seen step by step.
  bool Move(const std::function<void()>& onStep) {
    BrickGame* game = Game();
    if (!game || game->IsOver()) return false;
    onStep_ = onStep;
    const bool moved = player_->Move();
    Settle();
    onStep_ = nullptr;
    // A player tells no move left after the input that ended the game; that
    // input was a move all the same, and its saves are a state of the game.
    return moved || game->IsOver();
  }

  void Tap(const engine::GameObject& object) override {
    driver_.Click(object);
    Stepped();
  }
  void Key(engine::Key key) override {
    engine::Input::Current(runtime_).QueueKey(key, true);
    engine::Input::Current(runtime_).QueueKey(key, false);
    Frame();
  }
  // Held until the pick-up glide has brought the figure under the pointer.
  void Drag(const engine::GameObject& from, engine::Vec2 to, float holdSeconds) override {
    driver_.Down(engine::HeadlessDriver::Centre(from));
    Stepped();
    driver_.Move(to);
    Stepped();
    for (float held = 0; held < holdSeconds; held += kFrame) Frame();
    driver_.Up(to);
    Stepped();
  }
  // Frames until nothing moves any more: the move and its animations are over.
  void Settle() override {
    WaitUntil([this] {
      BrickGame* game = Game();
      return !runtime_.ActiveScene().HasPendingWork() && (!game || !game->IsAnimating() || game->IsOver());
    });
  }
  void WaitUntil(const std::function<bool()>& done) override {
    for (int frame = 0; frame < kMaxSettleFrames && !done(); ++frame) Frame();
  }

 private:
  void Stepped() {
    if (onStep_) onStep_();
  }
  void Frame() {
    driver_.Step(kFrame);
    Stepped();
  }

  engine::SqlitePreferences prefs_;
  engine::Runtime runtime_;
  engine::HeadlessDriver driver_;
  engine::Random random_;
  std::unique_ptr<AutoPlayer> player_;
  std::function<void()> onStep_;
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
  // Only a game on a clock of its own saves between moves: each step of its
  // clock (a brick's fall). The others' saves come whole, once a move ends.
  const GamePreset* preset = content::FindGame(content::ShippedGames(), gameId);
  const bool stepsAreSaved = preset && preset->pausesWhenUnfocused;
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
