#pragma once
// Where every game's bot plays: the real game in its single-game scene, a
// store in memory, the headless driver with long frames (each animation step
// completes in one frame, so the figures measure the game logic, not the
// clock), and a random source of its own for the bot's choices.

#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "support/scene_runner.h"

template <class Game>
struct BotTable : testing_support::MemoryStore, testing_support::SceneRunner {
  static constexpr float kFrame = 0.5f;

  BotTable(std::uint64_t seed, std::string gameId)
      : SceneRunner(prefs, {kFrame}, seed), id(std::move(gameId)), random(seed * 7 + 1) {}

  // A fresh board: the saved one is dropped and the scene built again. The
  // bot calls it first, to start.
  void NewGame() {
    prefs.Delete(id);
    runtime.LoadScene(id);
    driver.Step(kFrame);
    game = runtime.ActiveScene().Roots().back()->template GetComponentInChildren<Game>();
  }

  std::string id;
  engine::Random random;
  Game* game = nullptr;
};
