#pragma once
// Where a game's automatic player plays for the benches and its tests: the
// real game in its single-game scene, a store in memory, the headless driver
// with long frames (each animation step completes in one frame, so the
// figures measure the game logic, not the clock), and a random source of its
// own for the player's choices. The player is the one the game's catalogue
// entry names.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/base_game_controller.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "shell/auto_player.h"
#include "shell/game_preset.h"
#include "support/scene_runner.h"

namespace testing_support {

struct BotTable : MemoryStore, SceneRunner, numbricks::AutoPlayerHands {
  static constexpr float kFrame = 0.5f;

  BotTable(std::uint64_t seed, const numbricks::GamePreset& preset, numbricks::AutoPlayStyle style = {})
      : SceneRunner(prefs, {kFrame}, seed),
        id(preset.name),
        random(seed * 7 + 1),
        make_(preset.autoPlayer),
        style_(style) {
    Restart();
  }

  // A fresh board: the saved one is dropped, the scene built again and a
  // player made for the new game object.
  void Restart() {
    player.reset();
    prefs.Delete(id);
    runtime.LoadScene(id);
    driver.Step(kFrame);
    game = runtime.ActiveScene().Roots().back()->GetComponentInChildren<numbricks::BaseGameController>();
    if (game && make_) player = make_(*game, *this, random, style_);
  }

  // One move; false when the game has none left (or has no player).
  bool Move() { return player && player->Move(); }

  void Tap(const engine::GameObject& object) override { driver.Click(object); }
  void Key(engine::Key key) override {
    engine::Input::Current(runtime).QueueKey(key, true);
    engine::Input::Current(runtime).QueueKey(key, false);
    driver.Step(kFrame);
  }
  // Press, move and release in one frame: a frame this long outlasts the
  // hold, so the figure has glided under the pointer before it lands.
  void Drag(const engine::GameObject& from, engine::Vec2 to, float holdSeconds) override {
    engine::ui::EventSystem& pointer = engine::ui::EventSystem::Current(runtime);
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Down, engine::HeadlessDriver::Centre(from)});
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Move, to});
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Up, to});
    driver.Step(std::max(kFrame, holdSeconds));
  }
  void Settle() override {
    while (runtime.ActiveScene().HasPendingWork()) driver.Step(kFrame);
  }
  void WaitUntil(const std::function<bool()>& done) override {
    while (!done()) driver.Step(kFrame);
  }

  std::string id;
  engine::Random random;
  numbricks::BaseGameController* game = nullptr;
  std::unique_ptr<numbricks::AutoPlayer> player;

 private:
  numbricks::AutoPlayerMaker make_;
  numbricks::AutoPlayStyle style_;
};

}  // namespace testing_support
