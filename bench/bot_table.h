#pragma once
// Where every game's bot plays: the real game in its single-game scene, a
// store in memory, the headless driver with long frames (each animation step
// completes in one frame, so the figures measure the game logic, not the
// clock), and a random source of its own for the bot's choices.

#include <cstdint>
#include <string>

#include "content/content.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/storage/preferences.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

template <class Game>
struct BotTable {
  static constexpr float kFrame = 0.5f;

  BotTable(std::uint64_t seed, std::string gameId)
      : id(std::move(gameId)), runtime(prefs, seed), driver(runtime), random(seed * 7 + 1) {
    runtime.GetLog().SetEcho(false);
    numbricks::content::RegisterContent(runtime);
  }

  // A fresh board: the saved one is dropped and the scene built again. The
  // bot calls it first, to start.
  void NewGame() {
    prefs.Delete(id);
    runtime.LoadScene(id);
    driver.Step(kFrame);
    game = runtime.ActiveScene().Roots().back()->template GetComponentInChildren<Game>();
  }

  std::string id;
  engine::MemoryPreferences prefs;
  engine::Runtime runtime;
  engine::HeadlessDriver driver;
  engine::Random random;
  Game* game = nullptr;
};
