// A soak of every game: the real main screen on the SQLite store, played at
// random — clicks and drags on the board, legal moves by the game's own
// automatic player, the game's keys, switches between
// games, restarts, theme purchases with coins and ads, scene reloads — for a
// bounded number of steps. It checks what must hold whatever happens: the
// scene keeps one game, the saves stay readable records, the coin balance is
// never negative; whenever the game has settled after a move, the store, as
// a second connection reads it, holds what the game shows (board, score, top
// score, coins), so no move was lost or saved in part; and a game shown anew
// (after a reload or a switch) shows what it showed when it was last seen.
// Run it briefly in the suite (under the sanitizers too) and for as long as
// wanted by hand:
//
//   build/tests/numbricks_soak [STEPS] [SEED]
//
// It prints one summary line: steps, moves, games shown, reloads, the checks
// of the store and of games shown anew, findings.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "engine/ads/ad_service.h"
#include "engine/ads/ad_settings.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "support/scoped_temp_dir.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/sqlite_preferences.h"
#include "games/common/brick_game.h"
#include "shell/auto_player.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"
#include "support/house_ads.h"

namespace {

using numbricks::GameSelector;

struct Tally {
  long steps = 0;
  long moves = 0;
  long legalMoves = 0;  // of the moves, those the game's own player made
  long games = 0;
  long reloads = 0;
  long storeChecks = 0;
  long returnChecks = 0;
  std::vector<std::string> findings;

  void Finding(const std::string& what) {
    if (findings.size() < 20) findings.push_back("step " + std::to_string(steps) + ": " + what);
  }
};

// A game as its saves must keep it: the board and what else the record
// keeps, as the game's catalogue entry reads it (its numbers by default),
// the score and best, the coins.
struct GameView {
  numbricks::SavedLook look;
  int score = 0;
  int topScore = 0;
  int coins = 0;

  bool operator==(const GameView&) const = default;
};

std::string Describe(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
  return "[" + text + "]";
}

std::string Describe(const GameView& view) {
  return "board " + Describe(view.look.cells) + " score " + std::to_string(view.score) + " best " +
         std::to_string(view.topScore) + " coins " + std::to_string(view.coins) + " more " + Describe(view.look.more);
}

GameSelector* Selector(engine::Runtime& runtime) {
  return testing_support::FindComponent<GameSelector>(runtime.ActiveScene());
}

numbricks::BrickGame* ShownGame(engine::Runtime& runtime) {
  return testing_support::ShownGameOf<numbricks::BrickGame>(runtime.ActiveScene());
}

// Between moves: nothing under way, so every write of the last move has been made.
bool Settled(engine::Runtime& runtime) {
  numbricks::BrickGame* game = ShownGame(runtime);
  return game && !runtime.ActiveScene().HasPendingWork() && (!game->IsAnimating() || game->IsOver()) &&
         runtime.GetTime().TimeScale() > 0;
}

// How the shown game reads in its saves, from its catalogue entry.
numbricks::SavedLookReader LookOf(engine::Runtime& runtime) {
  GameSelector* selector = Selector(runtime);
  const numbricks::GamePreset* preset = selector ? selector->CurrentPreset() : nullptr;
  numbricks::SavedLookReader reader = preset ? preset->savedLook : numbricks::SavedLookReader{};
  if (!reader.shown)
    reader.shown = [](const numbricks::BaseGameController& controller) {
      const auto& game = dynamic_cast<const numbricks::BrickGame&>(controller);
      numbricks::SavedLook look;
      look.cells = testing_support::CellsOf(game.bricksCount, [&](numbricks::Coords c) {
        const numbricks::NumberedBrick* brick = game.BrickAt(c);
        return brick ? brick->Number() : 0;
      });
      return look;
    };
  if (!reader.stored)
    reader.stored = [](const nlohmann::json& record, numbricks::Coords) {
      numbricks::SavedLook look;
      look.cells = record.value("field", nlohmann::json::array()).get<std::vector<int>>();
      return look;
    };
  return reader;
}

GameView Showing(numbricks::BrickGame& game, const numbricks::SavedLookReader& reader) {
  GameView view;
  view.look = reader.shown(game);
  auto& progress = numbricks::UserProgress::Current(game.runtime());
  if (auto record = progress.GetGameState<numbricks::GameState>(game.gameObject().Name())) {
    view.score = record->Score();
    view.topScore = record->TopScore();
  }
  view.coins = progress.Coins();
  return view;
}

// The shown game's saves as the store holds them, in the terms of Showing;
// none when the store holds no board for it (a fresh deal is saved with its
// first move).
std::optional<GameView> Stored(const engine::PreferencesStore& store, numbricks::BrickGame& game,
                               const numbricks::SavedLookReader& reader, std::string& problem) {
  const auto record = nlohmann::json::parse(store.GetString(game.gameObject().Name()), nullptr, false);
  const auto progress = nlohmann::json::parse(store.GetString(numbricks::UserProgress::kKey), nullptr, false);
  if (!record.is_object() || !progress.is_object()) return std::nullopt;
  const auto& field = record.value("field", nlohmann::json::array());
  const std::size_t cells = static_cast<std::size_t>(game.bricksCount.x * game.bricksCount.y);
  if (field.size() != cells) {
    if (game.IsOver() && !field.empty()) problem = "a finished game whose board was not emptied in the saves";
    return std::nullopt;
  }
  GameView view;
  view.look = reader.stored(record, game.bricksCount);
  view.score = record.value("score", 0);
  view.topScore = record.value("topScore", 0);
  view.coins = progress.value("coins", 0);
  return view;
}

void Tap(engine::Runtime& runtime, engine::HeadlessDriver& driver, const char* name) {
  if (engine::GameObject* object = runtime.ActiveScene().FindActive(name)) driver.Click(*object);
}

// Checks the settled game against the store and, when it is shown anew,
// against what the store held of it when it was last seen.
class SaveChecks {
 public:
  explicit SaveChecks(const engine::PreferencesStore& store) : store_(store) {}

  // Runs after every step.
  void Check(engine::Runtime& runtime, Tally& tally) {
    numbricks::BrickGame* game = ShownGame(runtime);
    if (!game) return;
    const std::string id = game->gameObject().Name();
    const bool anew = game != checked_.Get();
    checked_ = game;
    if (!Settled(runtime)) {
      // A move under way: what it leaves is known only once it has settled.
      lastSaved_.erase(id);
      return;
    }
    const numbricks::SavedLookReader reader = LookOf(runtime);
    const GameView shown = Showing(*game, reader);
    if (auto saved = lastSaved_.find(id); anew && saved != lastSaved_.end()) {
      ++tally.returnChecks;
      if (!SameGame(saved->second, shown))
        tally.Finding(id + " shown anew is not the game it was: " + Describe(shown) + "; it was " +
                      Describe(saved->second));
    }
    lastSaved_.erase(id);
    std::string problem;
    const std::optional<GameView> stored = Stored(store_, *game, reader, problem);
    if (!problem.empty()) tally.Finding(id + ": " + problem);
    // A finished game shows its last board, which the saves have emptied;
    // a fresh deal is saved with its first move.
    if (!stored || game->IsOver()) return;
    ++tally.storeChecks;
    if (*stored != shown) {
      tally.Finding(id + " after a move: the store holds " + Describe(*stored) + "; the game shows " +
                    Describe(shown));
      return;
    }
    lastSaved_[id] = shown;
  }

  // The game shown starts anew on purpose (a restart, a new game).
  void Forget(engine::Runtime& runtime) {
    if (numbricks::BrickGame* game = ShownGame(runtime)) lastSaved_.erase(game->gameObject().Name());
  }

 private:
  // The coins belong to no game: the other games may have changed them.
  static bool SameGame(GameView a, const GameView& b) {
    a.coins = b.coins;
    return a == b;
  }

  const engine::PreferencesStore& store_;
  engine::Ref<numbricks::BrickGame> checked_;
  // Per game, what it showed when it was last settled and saved.
  std::map<std::string, GameView> lastSaved_;
};

// The hands the shown game's own player (from its catalogue entry) plays
// the soak's legal moves with: the frames of the driver, each wait bounded.
class SoakHands final : public numbricks::AutoPlayerHands {
 public:
  SoakHands(engine::Runtime& runtime, engine::HeadlessDriver& driver) : runtime_(runtime), driver_(driver) {}

  void Tap(const engine::GameObject& object) override { driver_.Click(object); }
  void Key(engine::Key key) override {
    engine::Input::Current(runtime_).QueueKey(key, true);
    driver_.Step();
    engine::Input::Current(runtime_).QueueKey(key, false);
    driver_.Step();
  }
  void Drag(const engine::GameObject& from, engine::Vec2 to, float holdSeconds) override {
    driver_.Down(engine::HeadlessDriver::Centre(from));
    driver_.Move(to);
    driver_.RunFor(holdSeconds);
    driver_.Up(to);
  }
  void Settle() override {
    WaitUntil([this] { return Settled(runtime_); });
  }
  void WaitUntil(const std::function<bool()>& done) override {
    for (int frame = 0; frame < kMostFrames && !done(); ++frame) driver_.Step();
  }

 private:
  // Far longer than any move takes; a move that never settles is left to
  // the checks.
  static constexpr int kMostFrames = 600;

  engine::Runtime& runtime_;
  engine::HeadlessDriver& driver_;
};

// One legal move of the shown game by its own player; false when there is
// no game, no player or no move.
bool PlayLegalMove(engine::Runtime& runtime, SoakHands& hands, engine::Random& random) {
  GameSelector* selector = Selector(runtime);
  const numbricks::GamePreset* preset = selector ? selector->CurrentPreset() : nullptr;
  numbricks::BrickGame* game = ShownGame(runtime);
  if (!preset || !preset->autoPlayer || !game || game->IsOver() || !Settled(runtime)) return false;
  const auto player = preset->autoPlayer(*game, hands, random, {});
  return player && player->Move();
}

void Check(engine::Runtime& runtime, engine::PreferencesStore& prefs, Tally& tally) {
  auto finding = [&](const std::string& what) { tally.Finding(what); };
  GameSelector* selector = Selector(runtime);
  if (!selector) return finding("the scene has no carousel");
  if (numbricks::UserProgress::Current(runtime).Coins() < 0) finding("negative coins");
  for (const auto& [key, value] : prefs.All()) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text || text->empty() || key.find('.') != std::string::npos) continue;
    if (!nlohmann::json::accept(*text)) finding("the saves hold unreadable text under " + key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long steps = argc > 1 ? std::atol(argv[1]) : 3000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  testing_support::ScopedTempDir dir;
  engine::SqlitePreferences prefs(dir.Path());
  testing_support::MarkHowTosSeen(prefs);
  // The soak is the running game: it holds the data directory's lock as the
  // game does, so the second connection reads the file itself, in step with
  // its writer, rather than a copy taken when it opened.
  const std::optional<engine::InstanceLock> running = engine::InstanceLock::Take(dir.Path(), nullptr);
  if (!running || !running->Locked()) {
    std::fprintf(stderr, "soak: cannot take the data directory's lock\n");
    return 2;
  }
  // A second connection reads what the game's saves have made durable.
  const engine::SqlitePreferences reader(dir.Path(), {}, engine::SqlitePreferences::Access::ReadOnly);
  SaveChecks saves(reader);
  engine::Runtime runtime(prefs, seed);
  runtime.GetLog().SetEcho(false);
  engine::HeadlessDriver driver(runtime);
  // Short ads, so a soak of a few thousand steps still sees many of them.
  engine::AdService::Current(runtime).Configure(
      testing_support::HouseAds({.load = 0.1f, .interstitial = 0.5f, .closeAfter = 0.2f, .rewarded = 0.5f}));
  numbricks::content::RegisterContent(runtime);
  runtime.LoadScene(numbricks::content::kMainScene);
  driver.Step();

  std::mt19937_64 random(seed);
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  const auto within = [&](float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 10000) / 10000.0f;
  };
  const engine::Key keys[] = {engine::Key::Left, engine::Key::Right, engine::Key::Up,     engine::Key::Down,
                              engine::Key::Space, engine::Key::Return, engine::Key::Escape, engine::Key::Digit1,
                              engine::Key::Digit2, engine::Key::Digit3};
  SoakHands hands(runtime, driver);
  engine::Random playerRandom(seed);
  Tally tally;
  std::string shown;
  for (; tally.steps < steps; ++tally.steps) {
    // Mostly the board, where the games take their input; now and then the shell.
    if (chance(55)) {
      const engine::Vec2 at{within(40, 1040), within(380, 1500)};
      if (chance(30)) {
        // Random input seldom makes a whole move (a lines brick and a cell it
        // reaches); the game's own player does, so merges, coins and game
        // ends come often.
        tally.legalMoves += PlayLegalMove(runtime, hands, playerRandom);
      } else if (chance(70)) {
        driver.Click(at);
      } else {
        engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, at});
        driver.Step();
        engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Move, {within(40, 1040), within(380, 1500)}});
        driver.Step();
        engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, {within(40, 1040), within(380, 1500)}});
      }
      ++tally.moves;
    } else if (chance(60)) {
      const engine::Key key = keys[random() % std::size(keys)];
      engine::Input::Current(runtime).QueueKey(key, true);
      driver.Step();
      engine::Input::Current(runtime).QueueKey(key, false);
      ++tally.moves;
    } else if (chance(40)) {
      Tap(runtime, driver, chance(50) ? "Navigation/Next" : "Navigation/Previous");
    } else if (chance(30)) {
      Tap(runtime, driver, "Themes");
      driver.RunFor(0.4f);
      Tap(runtime, driver, chance(50) ? "Buy" : "WatchAd");
      driver.RunFor(within(0.1f, 0.8f));
      Tap(runtime, driver, chance(50) ? "AdClose" : "Close");
    } else if (chance(30)) {
      saves.Forget(runtime);
      Tap(runtime, driver, "Restart");
      driver.Step();
      Tap(runtime, driver, "RestartConfirm/Dialog/Card/Confirm");
      ++tally.reloads;
    } else if (chance(20)) {
      // Reloaded once the game has settled, the game must come back as it was.
      for (int frame = 0; frame < 180 && !Settled(runtime); ++frame) driver.Step();
      saves.Check(runtime, tally);
      runtime.LoadScene(numbricks::content::kMainScene);
      ++tally.reloads;
    } else {
      saves.Forget(runtime);
      Tap(runtime, driver, "NewGame");
      Tap(runtime, driver, "AdClose");
    }
    driver.RunFor(within(0.02f, 0.6f));
    if (GameSelector* selector = Selector(runtime); selector && selector->CurrentGame()) {
      const std::string id = selector->CurrentGame()->gameObject().Name();
      if (id != shown) ++tally.games;
      shown = id;
    }
    saves.Check(runtime, tally);
    if (tally.steps % 50 == 0) Check(runtime, prefs, tally);
  }
  Check(runtime, prefs, tally);
  // A long run that never found the store settled has checked nothing: say
  // so rather than pass (a reader that no longer sees the writes did that).
  if (tally.moves >= 100 && tally.storeChecks == 0) tally.Finding("no move was ever checked against the store");
  std::printf(
      "soak: %ld steps, %ld moves (%ld legal ones by the games' own players), %ld games shown, %ld reloads, %ld store "
      "checks, %ld games shown anew checked, %zu findings\n",
      tally.steps, tally.moves, tally.legalMoves, tally.games, tally.reloads, tally.storeChecks, tally.returnChecks,
      tally.findings.size());
  for (const std::string& finding : tally.findings) std::printf("  %s\n", finding.c_str());
  return tally.findings.empty() ? 0 : 1;
}
