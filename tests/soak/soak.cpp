// A soak of every game: the real main screen on the SQLite store, played at
// random — clicks and drags on the board, the game's keys, switches between
// games, restarts, theme purchases with coins and ads, scene reloads — for a
// bounded number of steps. It checks what must hold whatever happens: the
// scene keeps one game, the saves stay readable records, the coin balance is
// never negative. Run it briefly in the suite (under the sanitizers too) and
// for as long as wanted by hand:
//
//   build/tests/numbricks_soak [STEPS] [SEED]
//
// It prints one summary line: steps, moves, games shown, reloads, findings.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "engine/ad_service.h"
#include "engine/ad_settings.h"
#include "engine/headless_driver.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scoped_temp_dir.h"
#include "engine/sqlite_preferences.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"

namespace {

using numbricks::GameSelector;

struct Tally {
  long steps = 0;
  long moves = 0;
  long games = 0;
  long reloads = 0;
  std::vector<std::string> findings;
};

GameSelector* Selector(engine::Runtime& runtime) {
  GameSelector* found = nullptr;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) {
    if (!found) found = o.GetComponent<GameSelector>();
  });
  return found;
}

void Tap(engine::Runtime& runtime, engine::HeadlessDriver& driver, const char* name) {
  if (engine::GameObject* object = runtime.ActiveScene().FindActive(name)) driver.Click(*object);
}

void Check(engine::Runtime& runtime, engine::PreferencesStore& prefs, Tally& tally) {
  auto finding = [&](const std::string& what) {
    if (tally.findings.size() < 20) tally.findings.push_back("step " + std::to_string(tally.steps) + ": " + what);
  };
  GameSelector* selector = Selector(runtime);
  if (!selector) return finding("the scene has no carousel");
  if (numbricks::UserProgress::Current().Coins() < 0) finding("negative coins");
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
  engine::Runtime runtime(prefs, seed);
  runtime.GetLog().SetEcho(false);
  engine::HeadlessDriver driver(runtime);
  engine::AdSettings ads;
  ads.loadDelaySeconds = 0.1f;
  ads.rewardedSeconds = 0.5f;
  ads.interstitialSeconds = 0.5f;
  ads.interstitialCloseDelaySeconds = 0.2f;
  ads.bannerUnitId = "banner";
  ads.interstitialUnitId = "interstitial";
  ads.rewardedUnitId = "rewarded";
  engine::AdService::Current().Configure(ads);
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
  Tally tally;
  std::string shown;
  for (; tally.steps < steps; ++tally.steps) {
    // Mostly the board, where the games take their input; now and then the shell.
    if (chance(55)) {
      const engine::Vec2 at{within(40, 1040), within(380, 1500)};
      if (chance(70)) {
        driver.Click(at);
      } else {
        runtime.GetInput().QueuePointer({engine::PointerInput::Kind::Down, at});
        driver.Step();
        runtime.GetInput().QueuePointer({engine::PointerInput::Kind::Move, {within(40, 1040), within(380, 1500)}});
        driver.Step();
        runtime.GetInput().QueuePointer({engine::PointerInput::Kind::Up, {within(40, 1040), within(380, 1500)}});
      }
      ++tally.moves;
    } else if (chance(60)) {
      const engine::Key key = keys[random() % std::size(keys)];
      runtime.GetInput().QueueKey(key, true);
      driver.Step();
      runtime.GetInput().QueueKey(key, false);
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
      Tap(runtime, driver, "Restart");
      driver.Step();
      Tap(runtime, driver, "RestartConfirm/Dialog/Card/Confirm");
      ++tally.reloads;
    } else if (chance(20)) {
      runtime.LoadScene(numbricks::content::kMainScene);
      ++tally.reloads;
    } else {
      Tap(runtime, driver, "NewGame");
      Tap(runtime, driver, "AdClose");
    }
    driver.RunFor(within(0.02f, 0.6f));
    if (GameSelector* selector = Selector(runtime); selector && selector->CurrentGame()) {
      const std::string id = selector->CurrentGame()->gameObject().Name();
      if (id != shown) ++tally.games;
      shown = id;
    }
    if (tally.steps % 50 == 0) Check(runtime, prefs, tally);
  }
  Check(runtime, prefs, tally);
  std::printf("soak: %ld steps, %ld moves, %ld games shown, %ld reloads, %zu findings\n", tally.steps, tally.moves,
              tally.games, tally.reloads, tally.findings.size());
  for (const std::string& finding : tally.findings) std::printf("  %s\n", finding.c_str());
  return tally.findings.empty() ? 0 : 1;
}
