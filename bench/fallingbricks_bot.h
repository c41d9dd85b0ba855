#pragma once
// A bot that plays the falling-bricks game through real input: each brick is
// either sent to a random column by a touch on its strip (which drops it when
// the finger lifts) or steered with a few arrow key presses and dropped with
// Down.

#include <vector>

#include "bot_table.h"

#include "engine/input/input.h"
#include "games/fallingbricks/catalogue_entry.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"

struct FallingBricksBot : BotTable<numbricks::GameControllerFallingBricks> {
  explicit FallingBricksBot(std::uint64_t seed) : BotTable(seed, numbricks::FallingBricksGame().name) {
    Restart();
  }

  void Restart() {
    NewGame();
    strips = game->columnsParent->Children();
  }

  void Key(engine::Key key) {
    engine::Input::Current(runtime).QueueKey(key, true);
    engine::Input::Current(runtime).QueueKey(key, false);
    driver.Step(kFrame);
  }

  // One brick, from its entry to the entry of the next. False once the game is over.
  bool Move() {
    if (random.Range(0, 2) == 0) {
      driver.Click(*strips[static_cast<std::size_t>(random.Range(0, static_cast<int>(strips.size())))]);
    } else {
      for (int presses = random.Range(0, 4); presses > 0 && !game->IsFalling(); --presses)
        Key(random.Range(0, 2) == 0 ? engine::Key::Left : engine::Key::Right);
      if (!game->IsFalling()) Key(engine::Key::Down);
    }
    while (game->IsFalling() && !game->IsOver()) driver.Step(kFrame);
    return !game->IsOver();
  }

  std::vector<engine::GameObject*> strips;
};
