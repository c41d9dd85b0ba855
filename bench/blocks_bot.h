#pragma once
// A bot that plays random legal moves of the block-placement game through
// real pointer events: it presses a slot, drags the figure to a cell where
// it fits and lets go.

#include <optional>
#include <vector>

#include "bot_table.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "games/blocks/catalogue_entry.h"
#include "games/blocks/game_controller_blocks.h"
#include "progress/user_progress.h"

struct BlocksBot : BotTable<numbricks::GameControllerBlocks> {
  explicit BlocksBot(std::uint64_t seed) : BotTable(seed, numbricks::BlocksGame().name) { Restart(); }

  void Restart() { NewGame(); }

  struct Option {
    int slot;
    numbricks::Coords cell;
  };

  // A random legal placement: random tries first, as most boards leave many,
  // then every one there is, so a board with few left still finds them.
  std::optional<Option> PickMove() {
    const numbricks::Coords size = game->bricksCount;
    const int slots = static_cast<int>(game->figureControllers.size());
    auto fits = [&](const Option& o) {
      const numbricks::FigureController& slot = *game->figureControllers[static_cast<std::size_t>(o.slot)];
      return game->IsCanPlaceFigure(o.cell.x, o.cell.y, slot);
    };
    for (int attempt = 0; attempt < 32; ++attempt) {
      const Option o{random.Range(0, slots), {random.Range(0, size.x), random.Range(0, size.y)}};
      if (fits(o)) return o;
    }
    std::vector<Option> options;
    for (int slot = 0; slot < slots; ++slot)
      for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
          if (fits({slot, {x, y}})) options.push_back({slot, {x, y}});
    if (options.empty()) return std::nullopt;
    return options[static_cast<std::size_t>(random.Range(0, static_cast<int>(options.size())))];
  }

  int Score() { return numbricks::UserProgress::Current(runtime).GetGameState<numbricks::GameStateBlocks>(id)->Score(); }

  // One random legal placement, as a press, a drag and a release in one
  // frame. False when no figure fits.
  bool Move() {
    if (game->IsOver()) return false;
    const std::optional<Option> found = PickMove();
    if (!found) return false;
    const Option& pick = *found;
    const engine::Vec2 press =
        engine::HeadlessDriver::Centre(game->figureControllers[static_cast<std::size_t>(pick.slot)]->gameObject());
    const engine::Vec2 target = *game->PointerForCell(pick.slot, pick.cell);
    const int before = Score();
    engine::ui::EventSystem& pointer = engine::ui::EventSystem::Current(runtime);
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Down, press});
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Move, target});
    pointer.QueuePointer({engine::ui::PointerInput::Kind::Up, target});
    driver.Step(kFrame);
    // Every move the bot makes is legal, so every figure must land.
    if (Score() <= before) ++missed;
    return true;
  }

  std::int64_t missed = 0;
};
